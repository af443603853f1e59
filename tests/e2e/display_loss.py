#!/usr/bin/env python3
"""End-to-end check that the program ends cleanly when its window system goes away: the X server killed while
each of the four screens is shown, the Wayland compositor (a headless sway) killed while the first two are,
and Qt's Wayland platform asked for with no compositor behind WAYLAND_DISPLAY. Each time the program must end
with status 1 and nothing on stderr but its Italian words, which name the display.

Exit status: 0 when every check passes, 1 when one fails, 77 when no X server can be started here; where sway
cannot start, the runs that need it are skipped with a word.
"""

import contextlib
import os
import subprocess
import sys
import tempfile

import predict
import runner
from typical_run import KeyboardRun, Program
from wayland_smoke import Driver as WaylandDriver
from wayland_smoke import NoCompositor, WaylandSession
from xdriver import Driver, Failure
from xsession import NoXServer, Session

# Long enough for a loaded machine: the program needs a moment to notice, not a deadline of its own.
END_WITHIN = 30.0
LOST = "curve-di-lame: la connessione con il server X del display «{}» si è interrotta: il programma termina.\n"
LOST_COMPOSITOR = ("curve-di-lame: la connessione con il compositore Wayland «{}» si è interrotta: il programma "
                   "termina.\n")
NO_COMPOSITOR = "curve-di-lame: impossibile aprire una finestra: nessun compositore Wayland risponde su «{}».\n"
SCREENS = ["Form1", "Form2", "Form3", "Form4"]
RATIO_STEPS = 3  # the bar moved far enough for "OK - continua" to take the ratio


def reach(walk, screen):
    """From the introduction to the screen by keyboard, each step waiting for its window to be active."""
    walk.shown("Form1")
    for step in SCREENS[1:SCREENS.index(screen) + 1]:
        if step == "Form2":
            walk.x.keys("Return")
        elif step == "Form3":
            walk.x.keys(*["Right"] * RATIO_STEPS)
            walk.box_text(walk.number(predict.ratio_of(1 + RATIO_STEPS)))
            walk.x.keys("Tab", "Tab", "KP_Enter")
        else:
            # Past ESCI onto "Ellisse", which selects it, and back to AVANTI.
            walk.x.keys("Tab", "Tab", "shift+Tab", "shift+Tab", "Return")
        walk.shown(step)


def ended_status(program):
    try:
        return program.process.wait(timeout=END_WITHIN)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program still runs {END_WITHIN:.0f} s after its window system went away") from None


def check_end(program, words):
    status = ended_status(program)
    stderr = program.stderr()
    faults = [f"exit status {status}, not 1"] if status != 1 else []
    if stderr != words:
        faults.append(f"stderr {stderr!r}, not {words!r}")
    if faults:
        raise Failure("; ".join(faults))


def lose_x_server(args, screen):
    """Kills the X server while the screen is shown."""
    folder = os.path.join(args.artifacts, screen)
    os.makedirs(folder)
    with Session(folder) as session:
        env = session.env(QT_QPA_PLATFORM="xcb", LANG="it_IT.UTF-8", LC_ALL="it_IT.UTF-8")
        driver = Driver(session.env(), folder)
        program = Program(args.program, env, folder)
        try:
            reach(KeyboardRun(driver, program, ","), screen)
            session.xvfb.kill()
            session.xvfb.wait()
            check_end(program, LOST.format(session.display))
        except Failure as failure:
            raise Failure(f"X server lost on {screen}: {failure}") from None
        finally:
            program.stop()
    print(f"X server lost on {screen}: status 1 and the Italian words")


def lose_compositor(args, screen):
    """Kills the compositor while the screen is shown; the keys are those of the Wayland smoke run."""
    folder = os.path.join(args.artifacts, f"wayland-{screen}")
    os.makedirs(folder)
    with WaylandSession(folder) as session:
        env = session.client_env(QT_QPA_PLATFORM="wayland", LANG="it_IT.UTF-8", LC_ALL="it_IT.UTF-8")
        program = Program(session.readable(args.program), env, folder, command=session.command)
        driver = WaylandDriver(session)
        try:
            driver.focused("Form1")
            if screen == "Form2":
                driver.keys("Tab", "space")
                driver.focused("Form2")
            session.compositor.kill()
            session.compositor.wait()
            check_end(program, LOST_COMPOSITOR.format(session.display))
        except Failure as failure:
            raise Failure(f"compositor lost on {screen}: {failure}") from None
        finally:
            program.stop()
    print(f"compositor lost on {screen}: status 1 and the Italian words")


def no_compositor(args):
    folder = os.path.join(args.artifacts, "wayland")
    os.makedirs(folder)
    with tempfile.TemporaryDirectory(prefix="lame-runtime-") as runtime:
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "WAYLAND_", "DISPLAY", "XAUTHORITY"))}
        env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="lame-nessuno", XDG_RUNTIME_DIR=runtime)
        program = Program(args.program, env, folder)
        try:
            check_end(program, NO_COMPOSITOR.format("lame-nessuno"))
        except Failure as failure:
            raise Failure(f"Wayland without a compositor: {failure}") from None
        finally:
            program.stop()
    print("Wayland without a compositor: status 1 and the Italian words")


def run(args, _):
    no_compositor(args)
    for screen in SCREENS:
        lose_x_server(args, screen)
    try:
        for screen in SCREENS[:2]:
            lose_compositor(args, screen)
    except NoCompositor as reason:
        print(f"skipped the lost compositor: {reason}")


if __name__ == "__main__":
    sys.exit(runner.main(__doc__, lambda args: contextlib.nullcontext(), NoXServer, run))
