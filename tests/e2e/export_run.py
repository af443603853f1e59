#!/usr/bin/env python3
"""End-to-end run of the real program on a private X display with a window manager: a curve plotted, the
plot screen's context menu opened with a right click on the drawing, "Salva immagine…" chosen and the file
named in the save dialog with the keyboard alone; the saved PNG must be the drawing the screen shows, pixel
for pixel, everywhere but under the screen's buttons.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here.
"""

import os
import sys
import time

import runner
import typical_run as typical
from fresh_home import FreshHome
from picture import Picture
from xdriver import Driver, wait_for
from xsession import NoXServer, Session

DRAWING_POINT = (9000, 6000)  # twips of the plot's client area, clear of its buttons and of the curve
SAVED = "disegno.png"


class ExportRun:
    def __init__(self, driver, program, artifacts):
        self.x = driver
        self.program = program
        self.walk = typical.TypicalRun(driver, program, ",")
        self.saved = os.path.join(artifacts, SAVED)

    def plot(self):
        self.x.click_control(self.walk.shown("Form1"), *typical.INTRO_AVANTI)
        calibration = self.walk.shown("Form2")
        left, top, width, height = typical.BAR
        self.x.click(calibration, left + width - height // 2, top + height // 2)  # one step up: 0.53
        self.x.click_control(calibration, *typical.OK_CONTINUA)
        parameters = self.walk.parameters()
        self.walk.choose_ellipse(parameters)
        self.x.click_control(parameters, *typical.AVANTI)
        window = self.walk.shown("Form4")
        self.walk.check_maximised(window, "Form4")
        return window

    def save_through_menu(self, window):
        """Right click on the drawing, the second item by the arrow keys, then the path typed in the
        dialog's name box, which holds the focus, and Return."""
        self.x.click(window, *DRAWING_POINT, button=3)
        time.sleep(0.5)
        self.x.keys("Down", "Down", "Return")
        dialog = self.x.window("Salva immagine")
        self.x.wait_active(dialog, "the save dialog")
        self.x.screenshot(dialog, "save-dialog")  # kept to show its Italian words
        self.x.type(self.saved[:-len(".png")])  # the dialog adds the PNG filter's extension
        self.x.keys("Return")
        self.x.wait_gone("Salva immagine")
        wait_for(f"{self.saved} to be written", lambda: os.path.exists(self.saved))
        self.x.wait_active(window, "the plot screen after the dialog")

    def saved_picture(self):
        return Picture.from_ppm(self.x.run("convert", self.saved, "-depth", "8", "ppm:-").stdout)

    def faults(self, shot, saved):
        if (saved.width, saved.height) != (shot.width, shot.height):
            return [f"the PNG is {saved.width}x{saved.height}, the window's drawing {shot.width}x{shot.height}"]
        if not saved.find(typical.PALETTE[1]):
            return ["the PNG holds no curve"]
        left, top, right, bottom = self.x.rect(*typical.PLOT_BUTTONS)
        differ = [(x, y) for y in range(shot.height) for x in range(shot.width)
                  if not (x < right + 3 and y < bottom + 3) and shot.pixel(x, y) != saved.pixel(x, y)]
        if differ:
            return [f"{len(differ)} pixels differ from the screen, e.g. " +
                    "; ".join(f"{p}: screen {shot.pixel(*p)}, file {saved.pixel(*p)}" for p in differ[:5])]
        return []

    def run(self):
        window = self.plot()
        self.save_through_menu(window)
        saved = self.saved_picture()
        self.walk.check_picture(window, "plot-saved", lambda shot: self.faults(shot, saved))
        self.walk.end(window)


def run(args, session):
    locale = typical.italian_locale() or "C.UTF-8"
    home = FreshHome(session)
    env = home.env(session.env(QT_QPA_PLATFORM="xcb", LANG=locale, LC_ALL=locale))
    driver = Driver(session.env(), args.artifacts)
    program = typical.Program(args.program, env, args.artifacts)
    runner.walk_program(program, ExportRun(driver, program, args.artifacts).run,
                        lambda: runner.capture_root(driver))
    home.check_untouched()  # the file asked for goes elsewhere; the dialog keeps nothing of its own
    print(f"export run passed on display {session.display}")


def main():
    return runner.main(__doc__, lambda args: Session(args.artifacts), NoXServer, run)


if __name__ == "__main__":
    sys.exit(main())
