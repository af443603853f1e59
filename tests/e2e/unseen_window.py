#!/usr/bin/env python3
"""End-to-end check that a screen shown where it cannot be seen holds nothing up: the window manager (openbox
with two virtual desktops) puts the calibration screen on the other desktop, so its window is never exposed
while the user stays on the first. The introduction screen must take the next key at once after its
"AVANTI", and the calibration screen's activation must run, for its maximised size, when the user goes to
its desktop.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here.
"""

import os
import sys
import time

import picture
import predict
import runner
from typical_run import CIRCLE, INTRO_AVANTI, Program
from xdriver import Driver, Failure, wait_for
from xsession import NoXServer, Session

# The window manager's rules: two desktops, no pop-up on switching, the calibration screen on the second.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <desktops><number>2</number><popupTime>0</popupTime></desktops>
  <applications><application title="Form2"><desktop>2</desktop></application></applications>
</openbox_config>
"""
# The old nested wait held input for up to 2 s; a key must now be taken within a few frames, allowing for a
# loaded machine.
KEY_TAKEN_WITHIN = 0.5
CALIBRATION_ESCI = (360, 4080, 1695, 615)


def two_desktops(artifacts):
    session = Session(artifacts)
    folder = os.path.join(session.private_dir("config"), "openbox")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "rc.xml"), "w", encoding="utf-8") as rc:
        rc.write(OPENBOX_RC)
    return session


class UnseenWindow:
    def __init__(self, driver, program):
        self.x = driver
        self.program = program

    def user_time(self, window):
        """The time of the last input event that the program has handled in the window, as Qt reports it to
        the window manager."""
        text = self.x.text("xprop", "-id", str(window), "_NET_WM_USER_TIME")
        return text.split("=")[-1].strip() if "=" in text else None

    def taken(self, window, before, what):
        return wait_for(what, lambda: (self.user_time(window) or before) != before and self.user_time(window))

    def walk(self):
        intro = self.x.window("Form1")
        self.x.wait_active(intro, "Form1")
        before = self.user_time(intro)
        self.x.click_control(intro, *INTRO_AVANTI)
        after_click = self.taken(intro, before, "the click on AVANTI to be handled")
        started = time.monotonic()
        self.x.keys("Tab")
        self.taken(intro, after_click, "the key after AVANTI to be handled")
        took = time.monotonic() - started
        print(f"the key after AVANTI was taken in {took * 1000:.0f} ms")
        if took > KEY_TAKEN_WITHIN:
            raise Failure(f"the key after AVANTI waited {took:.2f} s")
        wait_for("the calibration window", lambda: self.x.run("xdotool", "search", "--name", "^Form2$",
                                                                check=False).stdout.split())
        if self.x.visible_windows("Form2"):
            raise Failure("the calibration screen is on screen, not on the other desktop")
        self.x.run("xdotool", "set_desktop", "1")
        calibration = self.x.window("Form2")
        self.x.wait_active(calibration, "Form2 on its desktop")
        self.check_calibration(calibration)
        self.x.click_control(calibration, *CALIBRATION_ESCI)
        runner.wait_for_end(self.program.process)

    def check_calibration(self, window):
        """The activation ran once the window appeared, for the size the window manager gave it."""
        deadline = time.monotonic() + 5.0
        while True:
            size = self.x.client_size(window)
            shot = self.x.screenshot(window, "calibration-appeared")
            column, row = predict.calibration_axes(0.51, size)
            faults = (picture.layer_faults(shot, [(CIRCLE, predict.calibration_circle(0.51, size))])
                      + picture.axis_faults(shot, column, row, [CIRCLE]))
            if not faults or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        if faults:
            raise Failure(f"calibration at {size[0]}x{size[1]}:\n  " + "\n  ".join(faults))


def run(args, session):
    env = session.env(QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    driver = Driver(session.env(), args.artifacts)
    program = Program(args.program, env, args.artifacts)
    runner.walk_program(program, UnseenWindow(driver, program).walk, lambda: runner.capture_root(driver))
    print(f"unseen window run passed on display {session.display}")


if __name__ == "__main__":
    sys.exit(runner.main(__doc__, lambda args: two_desktops(args.artifacts), NoXServer, run))
