#!/usr/bin/env python3
"""End-to-end run of the real program on a private X display with a window manager, driven only through X
input events and the window manager, and checked on screenshots of its windows. The mouse walk uses the
pointer as a user does; the keyboard walk reaches a plotted curve and comes back with keys alone. Numbers are
typed and read in the notation of the locale the program runs under. The program runs in a home folder of its
own, which must hold no file afterwards that it did not hold before.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here.
"""

import os
import subprocess
import sys
import time

import picture
import predict
import runner
from fresh_home import FreshHome
from xdriver import Driver, Failure, wait_for
from xsession import NoXServer, Session

SETTLE = 5.0
TITLE = "Curve di Lamé"
GUIDE = "Guida di Curve di Lamé"
ABOUT = "Informazioni su Curve di Lamé"
DESKTOP_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                             "io.github.curvedilame.CurveDiLame.desktop")
# The part of the guide about each screen, by its window's name.
GUIDE_PARTS = {"Form1": "Introduzione", "Form2": "Calibrazione dello schermo", "Form3": "Parametri",
               "Form4": "Disegno"}
PALETTE = {1: (0, 0, 128), 2: (0, 128, 0), 3: (0, 128, 128), 4: (128, 0, 0), 5: (128, 0, 128),
           6: (128, 128, 0), 7: (192, 192, 192)}
CIRCLE = PALETTE[4]
RED_BOX = (255, 0, 0)
WHITE = (255, 255, 255)

# Controls, as (left, top, width, height) in twips of their form's client area.
INTRO_CLIENT = (11670, 8565)
INTRO_AVANTI = (3480, 7800, 2895, 765)  # the part inside the client area
BAR = (480, 1080, 5895, 255)
RATIO_BOX = (360, 2880, 735, 375)
OK_CONTINUA = (3120, 2880, 1575, 615)
ELLISSE = (600, 1440, 2055, 375)
POWER_BOX = (9480, 1680, 495, 495)
AVANTI = (3840, 4200, 1935, 735)
SEMIASSE_BOX = (6120, 1440, 495, 495)  # the semi-major axis, in the Semiassi frame
RIPRENDI = (960, 720, 1695, 615)
CANCELLA = (3000, 720, 1695, 615)
PLOT_ESCI = (960, 1800, 1695, 615)
PLOT_BUTTONS = (0, 0, 4695, 2415)  # the corner that the plot screen's buttons cover

BAR_TOP_VALUE = 14  # 0.79: the circle comes out round on the 1280 x 1005 client area
POWER = 2.5  # typed with the locale's decimal separator


def italian_locale():
    """The name of an installed Italian UTF-8 locale, if there is one."""
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    for name in names:
        if name.lower().replace("-", "") == "it_it.utf8":
            return name
    return None


class Program:
    """The program under test, its output kept in the artifacts folder."""

    def __init__(self, path, env, artifacts, command=lambda *args: list(args)):
        """command turns the program's command line into the one to start, e.g. as another user."""
        self.stderr_path = os.path.join(artifacts, "program-stderr.txt")
        if not os.access(path, os.X_OK):
            raise Failure(f"no program at {path}")
        with open(os.path.join(artifacts, "program-stdout.txt"), "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(command(path), env=env, stdout=out, stderr=err,
                                            stdin=subprocess.DEVNULL)

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as err:
            return err.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class TypicalRun:
    """The walk through the four screens, with what each window must show at each step."""

    def __init__(self, driver, program, decimal):
        self.x = driver
        self.program = program
        self.decimal = decimal
        self.calibration_layers = []
        self.plot_layers = []
        self.plots = 0
        self.shots = 0

    def number(self, value):
        return f"{value:.15g}".replace(".", self.decimal)

    def check(self, faults, what):
        if faults:
            raise Failure(f"{what}:\n  " + "\n  ".join(faults))

    def settle(self, what, faults_of):
        """Checks again until the faults are gone or the time is up: the window manager and the program
        answer in their own time, and a loaded machine may paint late."""
        deadline = time.monotonic() + SETTLE
        faults = faults_of()
        while faults and time.monotonic() < deadline:
            time.sleep(0.2)
            faults = faults_of()
        self.check(faults, what)

    def check_picture(self, window, name, faults_of):
        """Checks a screenshot of the window, kept in the artifacts folder under name."""
        self.shots += 1
        self.settle(f"screenshot {name}", lambda: faults_of(self.x.screenshot(window, f"{self.shots:02d}-{name}")))

    def alive(self):
        if self.program.process.poll() is not None:
            raise Failure(f"the program ended with status {self.program.process.returncode}")

    # Windows

    def shown(self, name):
        """The window of a screen once it is mapped and active."""
        self.alive()
        window = self.x.window(name)
        self.x.wait_active(window, name)
        return window

    def check_maximised(self, window, name):
        self.settle(f"{name} is not maximised", lambda: self.maximised_faults(window))
        return self.x.client_size(window)

    def maximised_faults(self, window):
        width, height = self.x.client_size(window)
        area_width, area_height = self.x.work_area()
        state = self.x.window_state(window)
        missing = [flag for flag in ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
                   if flag not in state]
        faults = [f"window state {state.strip()!r} lacks {missing}"] if missing else []
        if width != area_width or not area_height - 40 <= height <= area_height:
            faults.append(f"client area {width}x{height} for a work area of {area_width}x{area_height}")
        return faults

    def check_box_text(self, window, box, expected):
        """The text box holds the expected text: copied to the clipboard with the keyboard."""
        self.x.click_control(window, *box)
        self.x.keys("ctrl+a", "ctrl+c")
        self.x.copied(expected)

    def message_box(self, owner):
        """The program's message box: a modal window of the application's title over the form that opened
        it, closed with Return, after which that form is active again."""
        box = self.x.window(TITLE)
        self.x.wait_active(box, "the message box")
        faults = [] if "_NET_WM_STATE_MODAL" in self.x.window_state(box) else ["it is not modal"]
        if self.x.transient_for(box) != owner:
            faults.append(f"it belongs to window {self.x.transient_for(box)}, not to the form {owner}")
        self.check(faults, "message box")
        self.x.keys("Return")
        self.x.wait_gone(TITLE)
        self.x.wait_active(owner, "the form under the message box")

    # Introduction

    def introduction(self):
        window = self.shown("Form1")
        size = self.x.client_size(window)
        expected = self.x.pixels(*INTRO_CLIENT)
        state = self.x.window_state(window)
        faults = [f"client area {size}, not {expected}"] if size != expected else []
        faults += [f"window state {state.strip()!r}"] if "MAXIMIZED" in state else []
        self.check(faults, "Form1 is not a normal window of its design size")
        self.x.click_control(window, *INTRO_AVANTI)

    # Calibration

    def calibration(self):
        window = self.shown("Form2")
        self.calibration_size = self.check_maximised(window, "Form2")
        self.calibration_layers.append((CIRCLE, predict.calibration_circle(0.51, self.calibration_size)))
        self.check_calibration(window, "calibration-first")
        self.check_box_text(window, RATIO_BOX, self.number(0.51))
        return window

    def check_calibration(self, window, name):
        column, row = predict.calibration_axes(0.51, self.calibration_size)

        def faults_of(shot):
            return picture.layer_faults(shot, self.calibration_layers) + picture.axis_faults(shot, column, row,
                                                                                             [CIRCLE])

        self.check_picture(window, name, faults_of)

    def refused_calibration(self, window):
        self.x.click_control(window, *OK_CONTINUA)
        self.message_box(window)
        if self.x.visible_windows("Form3"):
            raise Failure("Form3 shown although the ratio was refused")

    def move_bar(self, window, arrow, value):
        """One click on an arrow of the scroll bar; the ratio box then shows the bar's ratio."""
        left, top, width, height = BAR
        x = left + height // 2 if arrow == "left" else left + width - height // 2
        self.x.click(window, x, top + height // 2)
        ratio = predict.ratio_of(value)
        self.check_box_text(window, RATIO_BOX, self.number(ratio))
        return ratio

    def middle_click_track(self, window, value):
        """A middle click on the track near its right end steps the bar by one, as a left click does, rather
        than jumping there."""
        left, top, width, height = BAR
        self.x.click(window, left + width - 2 * height, top + height // 2, button=2)
        ratio = predict.ratio_of(value)
        self.check_box_text(window, RATIO_BOX, self.number(ratio))
        return ratio

    def calibrate(self, window):
        """Up to the top value, one step down (which clears) and up again with the middle button, then on to the
        parameters."""
        for value in range(2, BAR_TOP_VALUE + 1):
            ratio = self.move_bar(window, "right", value)
            self.calibration_layers.append((CIRCLE, predict.calibration_circle(ratio, self.calibration_size)))
        self.check_calibration(window, "calibration-raised")
        ratio = self.move_bar(window, "left", BAR_TOP_VALUE - 1)
        self.calibration_layers = [(CIRCLE, predict.calibration_circle(ratio, self.calibration_size))]
        self.check_calibration(window, "calibration-lowered")
        self.ratio = self.middle_click_track(window, BAR_TOP_VALUE)
        self.calibration_layers.append((CIRCLE, predict.calibration_circle(self.ratio, self.calibration_size)))
        self.check_calibration(window, "calibration-final")
        self.x.click_control(window, *OK_CONTINUA)

    # Parameters

    def parameters(self):
        window = self.shown("Form3")
        self.check_maximised(window, "Form3")
        return window

    def choose_ellipse(self, window):
        # The option's round button and caption sit at its right end; a click on the empty left end of its box
        # selects it too.
        left, top, width, height = ELLISSE
        self.x.click(window, left + 120, top + height // 2)

    def set_power(self, window, text):
        self.x.click_control(window, *POWER_BOX)
        self.x.keys("ctrl+a", "BackSpace")
        self.x.type(text)

    def check_power_box(self, window, colour, name):
        self.check_picture(window, name, lambda shot: picture.area_colour_faults(shot, self.x.rect(*POWER_BOX),
                                                                                colour))

    def refused_power(self, window):
        self.set_power(window, "0")
        self.x.click_control(window, *AVANTI)
        self.message_box(window)
        self.check_power_box(window, RED_BOX, "power-refused")

    # Plot

    def plotted(self, name, power, ratio=None):
        """The plot screen after an activation: one more curve, in the next palette colour."""
        window = self.shown("Form4")
        size = self.check_maximised(window, "Form4")
        self.plots += 1
        curve = predict.ellipse_curve(ratio or self.ratio, size, power=power)
        self.plot_layers.append((PALETTE[self.plots], curve))
        drawn = {colour for colour, _ in self.plot_layers}
        column, row = predict.plot_axes(ratio or self.ratio, size)

        def faults_of(shot):
            return (picture.layer_faults(shot, self.plot_layers)
                    + picture.absent_faults(shot, set(PALETTE.values()) - drawn, self.outside_buttons(size))
                    + picture.axis_faults(shot, column, row, drawn))

        self.check_picture(window, name, faults_of)
        return window

    def outside_buttons(self, size):
        _, _, right, bottom = self.x.rect(*PLOT_BUTTONS)
        return (right, bottom, size[0], size[1])

    def end(self, window):
        self.x.click_control(window, *PLOT_ESCI)
        self.ended()

    def ended(self):
        runner.wait_for_end(self.program.process)
        left = [name for name in ("Form1", "Form2", "Form3", "Form4", TITLE) if self.x.visible_windows(name)]
        if left:
            raise Failure(f"windows left after ESCI: {left}")

    # The guide

    def copied_text(self, *parts):
        """The focused window's text, selected and copied with the keyboard, holds the parts."""
        self.x.keys("ctrl+a", "ctrl+c")
        try:
            wait_for(f"the copied text to hold {parts}", lambda: all(p in (self.x.clipboard() or "") for p in parts))
        except Failure as failure:
            raise Failure(f"{failure}; it holds {(self.x.clipboard() or '')[:200]!r}") from None

    def guide_and_back(self, window, name, *opening):
        """The keys open the guide over the screen; its text is the guide's; Esc brings the user back to the
        screen as it was, which the rest of the walk then checks."""
        self.x.keys(*opening)
        guide = self.x.window(GUIDE)
        self.x.wait_active(guide, f"the guide opened from {name}")
        self.x.screenshot(guide, f"guide-{name}")  # kept to show the part it opened at
        self.copied_text("Le quattro schermate", GUIDE_PARTS[name], "Maiusc+F10")
        return guide

    def close_guide(self, window, name):
        self.x.keys("Escape")
        self.x.wait_gone(GUIDE)
        self.x.wait_active(window, f"{name} after the guide")

    def about_from_guide(self, guide):
        """The guide's button by its access key: the box over the guide, closed with Return."""
        self.x.keys("alt+i")
        box = self.x.window(ABOUT)
        self.x.wait_active(box, "the Informazioni box")
        if self.x.transient_for(box) != guide:
            raise Failure(f"the Informazioni box belongs to window {self.x.transient_for(box)}, not to the guide")
        self.x.keys("Return")
        self.x.wait_gone(ABOUT)
        self.x.wait_active(guide, "the guide after the Informazioni box")

    def check_window_class(self, window):
        """The desktop entry names the window class that the program's windows carry."""
        with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
            wanted = [line.split("=", 1)[1].strip() for line in entry if line.startswith("StartupWMClass=")]
        names = self.x.window_class(window)
        if len(names) != 2 or wanted != names[1:]:
            raise Failure(f"window class {names}, desktop entry's StartupWMClass {wanted}")

    # The walk

    def walk(self):
        self.introduction()
        calibration = self.calibration()
        self.refused_calibration(calibration)
        self.calibrate(calibration)
        parameters = self.parameters()
        self.choose_ellipse(parameters)
        self.x.click_control(parameters, *AVANTI)
        plot = self.plotted("plot-first", 1.0)
        self.x.click_control(plot, *RIPRENDI)
        self.x.click_control(self.parameters(), *AVANTI)
        plot = self.plotted("plot-overlaid", 1.0)
        self.x.click_control(plot, *CANCELLA)
        self.plot_layers = []
        parameters = self.parameters()
        self.refused_power(parameters)
        self.set_power(parameters, self.number(POWER))
        self.x.click_control(parameters, *AVANTI)
        plot = self.plotted("plot-after-clearing", POWER)
        self.x.click_control(plot, *RIPRENDI)
        self.check_power_box(self.parameters(), WHITE, "power-whitened")
        self.switch_windows(plot, calibration)

    def switch_windows(self, plot, calibration):
        """Through the window manager: the plot screen plots again without AVANTI; the calibration screen
        falls back to 0.51, which the plot screen's next curve then uses."""
        self.x.activate(plot)
        self.plotted("plot-reactivated", POWER)
        self.x.activate(calibration)
        self.shown("Form2")
        self.calibration_layers.append((CIRCLE, predict.calibration_circle(0.51, self.calibration_size)))
        self.check_calibration(calibration, "calibration-reactivated")
        self.check_box_text(calibration, RATIO_BOX, self.number(0.51))
        self.x.activate(plot)
        self.end(self.plotted("plot-at-reset-ratio", POWER, ratio=0.51))


class KeyboardRun(TypicalRun):
    """From the first window to a plotted curve and back with the keyboard alone: Return presses the focused
    button, Tab onto an option selects it, the arrow keys move the scroll bar."""

    def box_text(self, expected):
        """The ratio box, next after the focused scroll bar, holds the expected text; the focus goes back."""
        self.x.keys("Tab", "ctrl+a", "ctrl+c")
        self.x.copied(expected)
        self.x.keys("shift+Tab")

    def calibrate_by_keys(self, window):
        self.x.keys(*["Right"] * (BAR_TOP_VALUE - 1))
        self.ratio = predict.ratio_of(BAR_TOP_VALUE)
        self.box_text(self.number(self.ratio))
        for value in range(2, BAR_TOP_VALUE + 1):
            self.calibration_layers.append((CIRCLE, predict.calibration_circle(predict.ratio_of(value),
                                                                               self.calibration_size)))
        self.check_calibration(window, "keyboard-calibrated")
        self.x.keys("Tab", "Tab", "KP_Enter")  # the ratio box, then "OK - continua"

    def choose_ellipse_by_tab(self, window):
        """From AVANTI, past ESCI onto "Ellisse", which shows the Semiassi frame."""
        self.check_picture(window, "keyboard-no-figure",
                           lambda shot: [] if picture.area_colour_faults(shot, self.x.rect(*SEMIASSE_BOX), WHITE)
                           else ["the Semiassi frame shows before a figure is chosen"])
        self.x.keys("Tab", "Tab")
        self.check_picture(window, "keyboard-ellipse",
                           lambda shot: picture.area_colour_faults(shot, self.x.rect(*SEMIASSE_BOX), WHITE))

    def set_power_by_keys(self, text):
        """Past the semi-major axis into the power box, then back to AVANTI."""
        self.x.keys("Tab", "Tab", "ctrl+a", "BackSpace")
        self.x.type(text)
        self.x.keys(*["shift+Tab"] * 4)

    def walk(self):
        intro = self.shown("Form1")
        self.check_window_class(intro)
        self.guide_and_back(intro, "Form1", "F1")
        self.close_guide(intro, "Form1")
        self.x.keys("Return")
        calibration = self.shown("Form2")
        self.calibration_size = self.check_maximised(calibration, "Form2")
        self.calibration_layers.append((CIRCLE, predict.calibration_circle(0.51, self.calibration_size)))
        self.box_text(self.number(0.51))
        self.guide_and_back(calibration, "Form2", "F1")
        self.close_guide(calibration, "Form2")
        self.calibrate_by_keys(calibration)
        parameters = self.parameters()
        self.guide_and_back(parameters, "Form3", "F1")
        self.close_guide(parameters, "Form3")
        self.choose_ellipse_by_tab(parameters)
        self.set_power_by_keys(self.number(POWER))
        self.x.keys("Return")
        plot = self.plotted("keyboard-plot", POWER)
        # The plot's menu by Shift+F10, its entry "Guida" by its access key, and the box from the guide.
        self.about_from_guide(self.guide_and_back(plot, "Form4", "shift+F10", "g"))
        self.close_guide(plot, "Form4")
        self.x.keys("Tab", "Tab", "Return")  # "Cancella e riprendi", then "RIPRENDI"
        self.parameters()
        self.x.keys("Return")  # AVANTI has kept the focus
        self.plotted("keyboard-overlaid", POWER)
        self.x.keys("shift+Tab", "shift+Tab", "Return")  # back past "Cancella e riprendi" to ESCI
        self.ended()


WALKS = {"mouse": TypicalRun, "keyboard": KeyboardRun}


def add_arguments(parser):
    parser.add_argument("--lang", default="it_IT.UTF-8", help="the user's locale (default: %(default)s)")
    parser.add_argument("--walk", choices=sorted(WALKS), default="mouse")


def decimal_separator(lang):
    """Qt takes the locale from the environment, whether or not the system has it generated."""
    return "," if lang.lower().startswith("it") else "."


def run(args, session):
    lang = args.lang
    home = FreshHome(session)
    env = home.env(session.env(QT_QPA_PLATFORM="xcb", LANG=lang, LC_ALL=lang))
    driver = Driver(session.env(), args.artifacts)
    program = Program(args.program, env, args.artifacts)
    walk = WALKS[args.walk](driver, program, decimal_separator(lang)).walk
    runner.walk_program(program, walk, lambda: runner.capture_root(driver))
    home.check_untouched()
    print(f"{args.walk} walk passed under {lang} on display {session.display}")


def main():
    return runner.main(__doc__, lambda args: Session(args.artifacts), NoXServer, run, add_arguments)


if __name__ == "__main__":
    sys.exit(main())
