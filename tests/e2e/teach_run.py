#!/usr/bin/env python3
"""End-to-end run of the plot screen's teaching commands on the real program, on a private X display with a
window manager and at the scale given: the power sequence started from the context menu that Shift+F10 opens,
by its access key; the coordinate readout switched on by its shortcut and read where the mouse points; the
class hand-out chosen in the menu that the Menu key opens, named in the save dialog by keyboard and checked
with pdfinfo.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here.
"""

import os
import re
import sys
import time

from export_run import DRAWING_POINT, ExportRun
from scaled_run import scaled_main
from typical_run import PALETTE
from xdriver import Failure, wait_for

SEQUENCE_TIME = 20.0  # seven curves half a second apart, with room for a loaded machine
HANDOUT = "scheda.pdf"


class TeachRun:
    def __init__(self, driver, program, artifacts):
        self.x = driver
        self.export = ExportRun(driver, program, artifacts)
        self.walk = self.export.walk
        self.handout = os.path.join(artifacts, HANDOUT)

    def menu(self, key, access):
        """The plot's context menu opened from the keyboard, an item taken by its access key."""
        self.x.keys(key)
        time.sleep(0.5)
        self.x.keys(access)

    def sequence(self, window):
        """Every colour of the cycle on the drawing once the seven powers are drawn."""
        self.menu("shift+F10", "q")

        def all_colours():
            shot = self.x.screenshot(window, "sequence")
            return all(shot.find(PALETTE[n]) for n in range(1, 8))

        wait_for("the seven powers in their colours", all_colours, SEQUENCE_TIME)

    def readout(self, window):
        """A box beside the pointer while "Coordinate" is checked, gone when it is not."""
        x, y = self.x.pixels(*DRAWING_POINT)
        gap = round(16 * self.x.scale)
        box = (x + gap, y + gap, x + gap + round(40 * self.x.scale), y + gap + round(20 * self.x.scale))
        self.x.run("xdotool", "mousemove", "--window", str(window), str(x), str(y))
        before = self.x.screenshot(window, "readout-off")
        self.x.keys("ctrl+k")
        self.x.run("xdotool", "mousemove", "--window", str(window), str(x + 1), str(y + 1))
        time.sleep(0.5)
        shown = self.x.screenshot(window, "readout-on")
        if not shown.find((0, 0, 0), box) or before.find((0, 0, 0), box):
            raise Failure(f"no readout box beside the pointer at {(x, y)}")
        self.x.keys("ctrl+k")
        time.sleep(0.5)
        if self.x.screenshot(window, "readout-off-again").find((0, 0, 0), box):
            raise Failure("the readout box stays after Coordinate is unchecked")

    def class_handout(self, window):
        self.menu("Menu", "h")
        dialog = self.x.window("Scheda per la classe")
        self.x.wait_active(dialog, "the hand-out's save dialog")
        self.x.type(self.handout[:-len(".pdf")])
        self.x.keys("Return")
        self.x.wait_gone("Scheda per la classe")
        wait_for(f"{self.handout} to be written", lambda: os.path.exists(self.handout))
        info = self.x.text("pdfinfo", self.handout)
        if not re.search(r"^Pages:\s+1$", info, re.MULTILINE) or "(A4)" not in info:
            raise Failure(f"the hand-out is not one A4 page:\n{info}")
        self.x.wait_active(window, "the plot screen after the dialog")

    def run(self):
        window = self.export.plot()
        self.sequence(window)
        self.readout(window)
        self.class_handout(window)
        self.walk.end(window)


def main():
    return scaled_main(__doc__, lambda driver, program, args: TeachRun(driver, program, args.artifacts),
                       "teaching run")


if __name__ == "__main__":
    sys.exit(main())
