#!/usr/bin/env python3
"""End-to-end run of the real program on a private X display with a window manager: a curve plotted and its
drawing saved through the save dialog over an existing PNG on a small disk that is full. The program must ask
before replacing, then show its modal message box (whose words the in-process tests check; the screenshot is
kept), close the dialog and leave the old file byte for byte and nothing beside it; once there is room, the
same save replaces it with the drawing the screen shows.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started or no tmpfs
mounted here.
"""

import os
import subprocess
import sys
import tempfile

import export_run as export
import runner
import typical_run as typical
from xdriver import Driver, Failure, wait_for
from xsession import NoXServer, Session

DIALOG = "Salva immagine"
FILLER = "riempitivo"


class NoTmpfs(Exception):
    """A small disk of the run's own cannot be mounted here."""


class SmallDisk:
    """A tmpfs of its own over a temporary folder, unmounted when the run ends."""

    def __init__(self, size="1m"):
        self.path = tempfile.mkdtemp(prefix="lame-disk-")
        result = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", self.path],
                                capture_output=True, check=False)
        if result.returncode != 0:
            os.rmdir(self.path)
            raise NoTmpfs(f"a tmpfs cannot be mounted here: {result.stderr.decode(errors='replace').strip()}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        subprocess.run(["umount", "-l", self.path], check=False)
        os.rmdir(self.path)

    def fill(self):
        with open(os.path.join(self.path, FILLER), "wb", buffering=0) as filler:
            try:
                while True:
                    filler.write(b"r" * 4096)
            except OSError:
                pass

    def empty(self):
        os.remove(os.path.join(self.path, FILLER))


class FullDiskRun(export.ExportRun):
    def __init__(self, driver, program, artifacts, disk):
        super().__init__(driver, program, artifacts)
        self.disk = disk
        self.saved = os.path.join(disk.path, export.SAVED)

    def ask_to_save(self, window):
        """The menu's "Salva immagine…" by keys, the whole path typed, and the question before replacing
        answered "Sì"."""
        self.x.click(window, *export.DRAWING_POINT, button=3)
        self.x.keys("Down", "Down", "Return")
        dialog = self.x.window(DIALOG)
        self.x.wait_active(dialog, "the save dialog")
        self.x.type(self.saved)
        self.x.keys("Return")
        wait_for("the question before replacing", lambda: len(self.x.visible_windows(DIALOG)) == 2)
        question = wait_for("the question to be active", lambda: self.x.active_window() != dialog and
                            self.x.active_window())
        self.x.screenshot(question, "replace-question")  # kept to show its Italian words
        self.x.keys("alt+s")

    def refused(self, window, old):
        self.ask_to_save(window)
        box = self.x.window(typical.TITLE)
        self.x.wait_active(box, "the message box")
        if "_NET_WM_STATE_MODAL" not in self.x.window_state(box):
            raise Failure("the message box is not modal")
        self.x.screenshot(box, "full-disk-message")  # its words are checked in process; the picture shows them
        self.x.keys("Return")
        self.x.wait_gone(typical.TITLE)
        self.x.wait_gone(DIALOG)
        self.x.wait_active(window, "the plot screen after the message")
        with open(self.saved, "rb") as kept:
            if kept.read() != old:
                raise Failure("the old file changed on the full disk")
        if sorted(os.listdir(self.disk.path)) != sorted([export.SAVED, FILLER]):
            raise Failure(f"the full disk holds {sorted(os.listdir(self.disk.path))}")

    def replaced(self, window):
        self.ask_to_save(window)
        self.x.wait_gone(DIALOG)
        self.x.wait_active(window, "the plot screen after the save")
        wait_for("the new PNG", lambda: open(self.saved, "rb").read(4) == b"\x89PNG")
        saved = self.saved_picture()
        self.walk.check_picture(window, "plot-saved", lambda shot: self.faults(shot, saved))

    def run(self):
        window = self.plot()
        old = b"".join(b"vecchio %d\n" % i for i in range(2000))
        with open(self.saved, "wb") as file:
            file.write(old)
        self.disk.fill()
        self.refused(window, old)
        self.disk.empty()
        self.replaced(window)
        self.walk.end(window)


def run(args, session):
    locale = typical.italian_locale() or "C.UTF-8"
    env = session.env(QT_QPA_PLATFORM="xcb", LANG=locale, LC_ALL=locale)
    driver = Driver(session.env(), args.artifacts)
    with SmallDisk() as disk:
        program = typical.Program(args.program, env, args.artifacts)
        runner.walk_program(program, FullDiskRun(driver, program, args.artifacts, disk).run,
                            lambda: runner.capture_root(driver))
    print(f"full disk run passed on display {session.display}")


def main():
    return runner.main(__doc__, lambda args: Session(args.artifacts), (NoXServer, NoTmpfs), run)


if __name__ == "__main__":
    sys.exit(main())
