#!/usr/bin/env python3
"""End-to-end run on a screen of a given size: the calibration's bar clicked, as a user does, until the circle
measured on the screenshot is round, then a circle (both semi-axes 20, power 2) plotted and measured round
within one step of the bar. Where a position of 1 to 30 makes the circle round the bar keeps that range, its
left end refused; on ultra-wide and portrait screens it reaches the circle, and no further than one step past.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here.
"""

import math
import sys

import predict
import runner
import typical_run as typical
from typical_run import BAR, CIRCLE, OK_CONTINUA, PALETTE, RATIO_BOX
from xdriver import Driver, Failure, wait_for
from xsession import NoXServer, Session

STEP = 0.02
SEMIMINOR_BOX = (6120, 2160, 495, 495)  # the semi-minor axis, in the Semiassi frame
CORRECTIONS = 4  # clicks of judgement after the first estimate


def ratio_at(value):
    return predict.ratio_of(value)


def value_of(ratio):
    return round((ratio - 0.51) / STEP)


class CalibrationScreens:
    def __init__(self, driver, program, decimal):
        self.x = driver
        self.walk = typical.TypicalRun(driver, program, decimal)
        self.figures = []

    # The bar and its ratio box

    def click_arrow(self, window, arrow, times=1):
        left, top, width, height = BAR
        x = left + height // 2 if arrow == "left" else left + width - height // 2
        for _ in range(times):
            self.x.click(window, x, top + height // 2)

    def box_ratio(self, window):
        """The ratio the box shows, copied to the clipboard with the keyboard; the focus goes back to the bar by
        the next click on it."""
        self.x.click_control(window, *RATIO_BOX)
        self.x.keys("ctrl+a", "ctrl+c")
        text = wait_for("the ratio box's text on the clipboard", lambda: self.x.clipboard(), 5.0)
        return float(text.strip().replace(",", "."))

    def settled_ratio(self, window, previous=None):
        """The box's ratio once the program has caught up with the clicks sent: two reads in a row agree."""
        ratio = self.box_ratio(window)
        while ratio != previous:
            previous, ratio = ratio, self.box_ratio(window)
        return ratio

    def refused(self, window):
        self.x.click_control(window, *OK_CONTINUA)
        self.walk.message_box(window)
        if self.x.visible_windows("Form3"):
            raise Failure("Form3 shown although the ratio was refused")

    # What the screenshot shows

    def ellipse(self, window, size, name):
        """Half-width and half-height in pixels of the newest ellipse on the calibration screen. Ellipses share
        their width; a step up draws a flatter one over the others and a step down clears, so the newest is the
        flattest. The height comes from the points within 0.7 half-widths of the axis, which stay on screen
        where the circle is taller than the client area."""
        shot = self.x.screenshot(window, name)
        _, row = predict.calibration_axes(0.51, size)
        red = shot.find(CIRCLE)
        if not red:
            raise Failure(f"no circle on {name}")
        left, right = min(x for x, _ in red), max(x for x, _ in red)
        a, cx = (right - left) / 2.0, (right + left) / 2.0
        heights = sorted(abs(y - row) / math.sqrt(1.0 - ((x - cx) / a) ** 2)
                         for x, y in red if abs(x - cx) <= 0.7 * a and y != row)
        return a, heights[len(heights) // 10]

    def round_ratio(self, window, size, incr, name):
        """The ratio that would make the newest ellipse round, as a user judges it on the screen."""
        a, b = self.ellipse(window, size, name)
        return incr * b / a

    # The bar's range

    def check_range(self, window, circle):
        """The bar's ends, walked to with the arrows: 1 to 30 where a position of those holds the circle within
        half a step, otherwise grown just past it; the lowest position refused either way."""
        self.click_arrow(window, "right")
        self.click_arrow(window, "left", 40)
        lowest = self.settled_ratio(window)
        self.click_arrow(window, "left")
        if self.settled_ratio(window, lowest) != lowest:
            raise Failure("the bar moved past its lowest position")
        self.refused(window)
        self.click_arrow(window, "right", 80)
        highest = self.settled_ratio(window)
        low, high = value_of(lowest), value_of(highest)
        faults = []
        if circle < 0.54:
            if not ratio_at(low + 1) <= circle < ratio_at(low + 2):
                faults.append(f"the lowest accepted position {low + 1} ({ratio_at(low + 1):.2f}) is not the last "
                              f"at or below the circle's ratio {circle:.4f}")
        elif low != 1:
            faults.append(f"the lowest position is {low} ({lowest}), not 1")
        if circle > 1.12:
            if not ratio_at(high - 1) < circle <= ratio_at(high):
                faults.append(f"the highest position {high} ({highest:.2f}) is not the first at or past the "
                              f"circle's ratio {circle:.4f}")
        elif high != 30:
            faults.append(f"the highest position is {high} ({highest}), not 30")
        self.walk.check(faults, "the bar's range")
        self.figures.append(f"bar {low}..{high} ({lowest:.2f} to {highest:.2f})")
        return high

    # Calibrating

    def calibrate(self, window, size, value):
        """Clicks from `value` until the newest ellipse is as round as a position makes it; returns Incr."""
        incr = self.settled_ratio(window)
        self.click_arrow(window, "left")
        self.click_arrow(window, "right")
        incr = self.settled_ratio(window, incr)
        for attempt in range(CORRECTIONS + 1):
            wanted = value_of(self.round_ratio(window, size, incr, f"calibration-{attempt}"))
            steps = wanted - value_of(incr)
            if steps == 0:
                return incr
            self.click_arrow(window, "right" if steps > 0 else "left", abs(steps))
            before, incr = incr, self.settled_ratio(window)
            if incr == before:
                raise Failure(f"the bar does not move past {incr} towards a round circle")
        raise Failure(f"the circle is still not round at {incr}")

    # The walk

    def parameters_for_a_circle(self):
        window = self.walk.parameters()
        self.walk.choose_ellipse(window)
        self.x.click_control(window, *SEMIMINOR_BOX)
        self.x.keys("ctrl+a", "BackSpace")
        self.x.type("20")
        self.walk.set_power(window, "2")
        self.x.click_control(window, *typical.AVANTI)

    def plotted_circle(self, incr):
        window = self.walk.shown("Form4")
        self.walk.check_maximised(window, "Form4")

        def faults_of(shot):
            blue = shot.find(PALETTE[1])
            if not blue:
                return ["no curve"]
            width = max(x for x, _ in blue) - min(x for x, _ in blue)
            height = max(y for _, y in blue) - min(y for _, y in blue)
            # Within one step: the ratio that would make this circle round lies within 0.02 of Incr; two
            # pixels of each extent are the dots' own rounding.
            error = abs(height / width - 1.0) * incr
            slack = 2.0 / min(width, height) * incr
            self.measured = f"plotted circle {width} x {height} px, height/width {height / width:.4f}"
            return [] if error <= STEP + slack else [f"{self.measured}: {error:.4f} off a round one at {incr}"]

        self.walk.check_picture(window, "plot-circle", faults_of)
        self.figures.append(self.measured)
        return window

    def run(self):
        self.x.click_control(self.walk.shown("Form1"), *typical.INTRO_AVANTI)
        calibration = self.walk.shown("Form2")
        size = self.walk.check_maximised(calibration, "Form2")
        circle = size[1] / size[0]
        self.figures.append(f"client {size[0]} x {size[1]}, circle's ratio {circle:.4f}")
        high = self.check_range(calibration, circle)
        incr = self.calibrate(calibration, size, high)
        if abs(incr - circle) > STEP / 2 + 1e-9:
            raise Failure(f"calibrated to {incr}, more than half a step from the circle's ratio {circle:.4f}")
        self.figures.append(f"calibrated to {incr:.2f}")
        self.x.click_control(calibration, *OK_CONTINUA)
        self.parameters_for_a_circle()
        plot = self.plotted_circle(incr)
        self.walk.end(plot)


def add_arguments(parser):
    parser.add_argument("--screen", default="2560x1080", help="the X screen, WIDTHxHEIGHT")


def run(args, session):
    locale = typical.italian_locale() or "C.UTF-8"
    env = session.env(QT_QPA_PLATFORM="xcb", LANG=locale, LC_ALL=locale)
    driver = Driver(session.env(), args.artifacts)
    program = typical.Program(args.program, env, args.artifacts)
    walk = CalibrationScreens(driver, program, typical.decimal_separator(locale))
    runner.walk_program(program, walk.run, lambda: runner.capture_root(driver))
    print(f"calibration on {args.screen}: " + "; ".join(walk.figures))


def main():
    return runner.main(__doc__, lambda args: Session(args.artifacts, screen=f"{args.screen}x24"), NoXServer, run,
                       add_arguments)


if __name__ == "__main__":
    sys.exit(main())
