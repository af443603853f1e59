#!/usr/bin/env python3
"""End-to-end run of the real program on a private X display scaled by QT_SCALE_FACTOR, checked on screenshots
at the device's resolution: every pixel of the calibration and plot drawings where the prediction puts it, the
dots and axes on the device grid, no blended colour anywhere on the surface; then the guide opened over the plot
with F1 and closed with Esc, the drawing left as it was, and the plot window restored and maximised again
through its title bar, with every pixel drawn before still there.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here.
"""

import sys

import picture
import predict
import runner
import typical_run as typical
from typical_run import PALETTE, CIRCLE
from xdriver import Driver, Failure
from xsession import NoXServer, Session

# The screen at scale 1; at a scale s Xvfb's screen is s times as large, so the logical layout stays the same.
LOGICAL_SCREEN = (1280, 1024)
# The corner that each screen's controls cover, in twips: what the drawing comparisons leave out.
CALIBRATION_CONTROLS = (0, 0, 9495, 4695)
PLOT_CONTROLS = typical.PLOT_BUTTONS
BAR_VALUE = 3  # two steps up: three ellipses laid one over the other, the last above 0.53


class ScaledRun:
    """The walk to the plot screen and its round trip, with each window checked pixel for pixel."""

    def __init__(self, driver, program, scale):
        self.x = driver
        self.program = program
        self.scale = scale
        self.walk = typical.TypicalRun(driver, program, ",")
        self.layers = []

    def logical(self, device_size):
        return predict.logical_size(device_size, self.scale)

    def skipped(self, controls, margin=3):
        left, top, right, bottom = self.x.rect(*controls)
        return [(left - margin, top - margin, right + margin, bottom + margin)]

    def check_canvas(self, window, name, controls):
        """The window's drawing, outside its controls, is exactly the layers over the background."""
        def faults_of(shot):
            background = shot.pixel(shot.width - 1, shot.height - 1)
            return picture.canvas_faults(shot, background, self.layers, self.skipped(controls))

        self.walk.check_picture(window, name, faults_of)

    # Calibration

    def calibration_layers(self, ratio, device_size):
        logical = self.logical(device_size)
        return [(picture.BLACK, predict.calibration_axis_pixels(ratio, logical, self.scale, device_size)),
                (CIRCLE, predict.calibration_circle(ratio, logical, self.scale))]

    def calibration(self):
        window = self.walk.shown("Form2")
        size = self.walk.check_maximised(window, "Form2")
        self.layers = self.calibration_layers(0.51, size)
        self.check_canvas(window, "calibration-first", CALIBRATION_CONTROLS)
        for value in range(2, BAR_VALUE + 1):
            left, top, width, height = typical.BAR
            self.x.click(window, left + width - height // 2, top + height // 2)
            self.layers += self.calibration_layers(predict.ratio_of(value), size)
        self.check_canvas(window, "calibration-stepped", CALIBRATION_CONTROLS)
        self.x.click_control(window, *typical.OK_CONTINUA)

    # Plot

    def plot_layers(self, device_size, colour, power):
        logical = self.logical(device_size)
        ratio = predict.ratio_of(BAR_VALUE)
        return [(picture.BLACK, predict.plot_axis_pixels(ratio, logical, self.scale, device_size)),
                (colour, predict.ellipse_curve(ratio, logical, power=power, device_ratio=self.scale))]

    def plotted(self, name, colour, power):
        window = self.walk.shown("Form4")
        size = self.walk.check_maximised(window, "Form4")
        self.layers += self.plot_layers(size, colour, power)
        self.check_canvas(window, name, PLOT_CONTROLS)
        return window, size

    def restored_faults(self, window, maximised):
        width, height = self.x.client_size(window)
        if "MAXIMIZED" in self.x.window_state(window) or width >= maximised[0]:
            return [f"the window is still maximised, {width}x{height}"]
        return []

    def round_trip(self, window, maximised):
        """Restore through the title bar: the top-left of the drawing stays; maximise again: all of it."""
        self.x.double_click_title(window)
        self.walk.settle("the plot window is not restored", lambda: self.restored_faults(window, maximised))
        self.check_canvas(window, "plot-restored", PLOT_CONTROLS)
        self.x.double_click_title(window)
        if self.walk.check_maximised(window, "Form4") != maximised:
            raise Failure("the plot window came back at another size")
        self.check_canvas(window, "plot-maximised-again", PLOT_CONTROLS)

    def run(self):
        # The introduction's size is the typical run's to check; at 1.5 the window system rounds it its own way.
        self.x.click_control(self.walk.shown("Form1"), *typical.INTRO_AVANTI)
        self.calibration()
        parameters = self.walk.parameters()
        self.walk.choose_ellipse(parameters)
        self.x.click_control(parameters, *typical.AVANTI)
        self.layers = []
        plot, _ = self.plotted("plot-first", PALETTE[1], 1.0)
        self.x.click_control(plot, *typical.RIPRENDI)
        parameters = self.walk.parameters()
        self.walk.set_power(parameters, "2")
        self.x.click_control(parameters, *typical.AVANTI)
        plot, size = self.plotted("plot-overlaid", PALETTE[2], 2.0)
        self.walk.guide_and_back(plot, "Form4", "F1")
        self.walk.close_guide(plot, "Form4")
        self.check_canvas(plot, "plot-after-guide", PLOT_CONTROLS)
        self.round_trip(plot, size)
        self.walk.end(plot)


def add_arguments(parser):
    parser.add_argument("--scale", type=float, default=1.0, help="QT_SCALE_FACTOR of the program")


def scaled_main(description, walk_of, what):
    """Runs walk_of(driver, program, args).run against the program at the scale the arguments give, on an X
    screen that many times LOGICAL_SCREEN."""
    def run(args, session):
        locale = typical.italian_locale() or "C.UTF-8"
        env = session.env(QT_QPA_PLATFORM="xcb", LANG=locale, LC_ALL=locale, QT_SCALE_FACTOR=f"{args.scale:g}")
        driver = Driver(session.env(), args.artifacts, scale=args.scale)
        program = typical.Program(args.program, env, args.artifacts)
        runner.walk_program(program, walk_of(driver, program, args).run, lambda: runner.capture_root(driver))
        print(f"{what} passed at scale {args.scale:g} on display {session.display}")

    def session_of(args):
        screen = "x".join(str(round(side * args.scale)) for side in LOGICAL_SCREEN) + "x24"
        return Session(args.artifacts, screen=screen)

    return runner.main(description, session_of, NoXServer, run, add_arguments)


def main():
    return scaled_main(__doc__, lambda driver, program, args: ScaledRun(driver, program, args.scale), "scaled run")


if __name__ == "__main__":
    sys.exit(main())
