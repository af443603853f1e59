#!/usr/bin/env python3
"""End-to-end run on small screens: 1024 x 600 (a netbook) and 1920 x 1080 at QT_SCALE_FACTOR 2 (960 x 540
logical, a 13-inch laptop). Every window lies within the screen, frame and all; the introduction's AVANTI is
reached with the mouse, by scrolling where the window is shorter than its design; then every button of every
screen is clicked with the mouse and does what it does, and each ESCI ends the program, in a run of its own.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here.
"""

import sys

import runner
import typical_run as typical
from typical_run import (AVANTI, BAR, CANCELLA, ELLISSE, INTRO_AVANTI, INTRO_CLIENT, OK_CONTINUA, PLOT_ESCI,
                         RATIO_BOX, RIPRENDI)
from xdriver import Driver, Failure, wait_for
from xsession import NoXServer, Session

INSTRUCTION = (360, 1560, 6255, 735)  # the calibration's instruction, a button that does nothing
CALIBRATION_ESCI = (360, 4080, 1695, 615)
PARAMETERS_ESCI = (960, 4200, 1935, 735)
IPERBOLE = (600, 2040, 2055, 495)
PARABOLA = (600, 2640, 2055, 495)
TWIPS_PER_PIXEL = 15  # at 96 dpi
SCROLL_BAR = 14  # the scroll bar's breadth in logical pixels (Fusion)
SCROLL_CLICKS = 8


class SmallScreen:
    def __init__(self, driver, program, decimal, scale):
        self.x = driver
        self.program = program
        self.scale = scale
        self.walk = typical.TypicalRun(driver, program, decimal)
        self.figures = []

    def within_screen(self, window, name):
        """The window and its frame lie within the screen."""
        x, y = self.x.position(window)
        width, height = self.x.client_size(window)
        left, right, top, bottom = self.x.frame_extents(window)
        screen = self.x.work_area()
        outer = (x - left, y - top, x + width + right, y + height + bottom)
        if outer[0] < 0 or outer[1] < 0 or outer[2] > screen[0] or outer[3] > screen[1]:
            raise Failure(f"{name} spans {outer} on a screen of {screen}")
        return width, height

    def settled_within_screen(self, window, name):
        """The window within the screen once the window manager and the program have placed it."""
        def placed():
            try:
                return self.within_screen(window, name)
            except Failure:
                return None

        wait_for(f"{name} to lie within the screen", placed, typical.SETTLE)
        return self.within_screen(window, name)

    def device(self, logical):
        return int(logical * self.scale + 0.5)

    # The introduction

    def introduction(self):
        window = self.walk.shown("Form1")
        width, height = self.settled_within_screen(window, "Form1")
        design = self.x.pixels(*INTRO_CLIENT)
        self.figures.append(f"Form1 client {width} x {height} device pixels for a design of {design[0]} x "
                            f"{design[1]}")
        if height >= design[1]:
            self.x.click_control(window, *INTRO_AVANTI)
            return
        # The page scrolls: the down arrow of the scroll bar at the window's right edge, then AVANTI where the
        # bottom of the design now lies.
        arrow = (width - self.device(SCROLL_BAR / 2), height - self.device(SCROLL_BAR / 2))
        for _ in range(SCROLL_CLICKS):
            self.x.run("xdotool", "mousemove", "--window", str(window), str(arrow[0]), str(arrow[1]), "click", "1")
        left, top, right, bottom = self.x.rect(*INTRO_AVANTI)
        shift = design[1] - height
        self.figures.append(f"scrolled {shift} device pixels to reach AVANTI")
        self.x.run("xdotool", "mousemove", "--window", str(window), str((left + right) // 2),
                   str((top + bottom) // 2 - shift), "click", "1")

    # The other screens, every button clicked

    def calibration(self):
        window = self.walk.shown("Form2")
        self.walk.check_maximised(window, "Form2")
        self.settled_within_screen(window, "Form2")
        self.x.click_control(window, *INSTRUCTION)
        left, top, width, height = BAR
        right_arrow = (left + width - height // 2, top + height // 2)
        left_arrow = (left + height // 2, top + height // 2)
        self.x.click(window, *right_arrow)
        self.walk.check_box_text(window, RATIO_BOX, self.walk.number(0.55))
        self.x.click(window, *left_arrow)
        self.walk.check_box_text(window, RATIO_BOX, self.walk.number(0.53))
        self.walk.refused_calibration(window)
        self.x.click(window, *right_arrow)
        self.x.click_control(window, *OK_CONTINUA)
        return window

    def parameters(self):
        window = self.walk.parameters()
        self.settled_within_screen(window, "Form3")
        for option in (IPERBOLE, PARABOLA, ELLISSE):
            self.x.click(window, option[0] + 120, option[1] + option[3] // 2)
        self.x.click_control(window, *AVANTI)
        return window

    def plot(self):
        window = self.walk.shown("Form4")
        self.walk.check_maximised(window, "Form4")
        self.settled_within_screen(window, "Form4")
        return window

    def every_button(self):
        self.introduction()
        self.calibration()
        self.parameters()
        plot = self.plot()
        self.x.click_control(plot, *RIPRENDI)
        self.x.click_control(self.walk.parameters(), *AVANTI)
        plot = self.plot()
        self.x.click_control(plot, *CANCELLA)
        self.x.click_control(self.walk.parameters(), *AVANTI)
        self.walk.end(self.plot())

    def esci_on_calibration(self):
        self.introduction()
        window = self.walk.shown("Form2")
        self.x.click_control(window, *CALIBRATION_ESCI)
        self.walk.ended()

    def esci_on_parameters(self):
        self.introduction()
        self.calibration()
        self.x.click_control(self.walk.parameters(), *PARAMETERS_ESCI)
        self.walk.ended()


def add_arguments(parser):
    parser.add_argument("--screen", default="1024x600", help="the X screen, WIDTHxHEIGHT")
    parser.add_argument("--scale", type=float, default=1.0, help="QT_SCALE_FACTOR of the program")


def run(args, session):
    locale = typical.italian_locale() or "C.UTF-8"
    env = session.env(QT_QPA_PLATFORM="xcb", LANG=locale, LC_ALL=locale, QT_SCALE_FACTOR=f"{args.scale:g}")
    driver = Driver(session.env(), args.artifacts, scale=args.scale)
    figures = []
    for walk in ("every_button", "esci_on_calibration", "esci_on_parameters"):
        program = typical.Program(args.program, env, args.artifacts)
        screen = SmallScreen(driver, program, typical.decimal_separator(locale), args.scale)
        runner.walk_program(program, getattr(screen, walk), lambda: runner.capture_root(driver))
        figures = figures or screen.figures
    print(f"small screen {args.screen} at scale {args.scale:g}: " + "; ".join(figures))


def main():
    return runner.main(__doc__, lambda args: Session(args.artifacts, screen=f"{args.screen}x24"), NoXServer, run,
                       add_arguments)


if __name__ == "__main__":
    sys.exit(main())
