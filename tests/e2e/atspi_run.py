#!/usr/bin/env python3
"""The real program read as a screen reader reads it: through the accessibility bus (AT-SPI) on a private
D-Bus session, beside a private X display with a window manager. The walk goes through the four screens with
the keyboard and reads each screen's tree: every control's name, the introduction page's text and the spoken
forms of its formulas, and what the calibration and plot surfaces say they show.

Exit status: 0 when every check passes, 1 when one fails, 77 when no D-Bus session, accessibility bus or X
server can be started here.
"""

import os
import shutil
import signal
import subprocess
import sys
import time

from runner import SKIP, fresh_folder, parse_args
from xdriver import Driver, Failure, wait_for
from xsession import NoXServer, Session

TITLE = "Curve di Lamé"
# Debian's own interpreter, which carries the AT-SPI bindings (python3-pyatspi).
SYSTEM_PYTHON = "/usr/bin/python3"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ON_BUS = "LAME_ATSPI_ON_BUS"
STARTED = "bus-started"
BLOCK_1_SPOKEN = "O A segnato per coseno di beta uguale x uguale q per radice P-esima di coseno quadrato di alfa"


class NoBus(Exception):
    """The accessibility bus could not be started."""


# The private D-Bus session: this script runs itself again inside one.

def on_private_bus(args):
    fresh_folder(args.artifacts)
    if not shutil.which("dbus-run-session"):
        print("SKIPPED: dbus-run-session is not installed, so no D-Bus session can be started")
        return SKIP
    if not os.access(SYSTEM_PYTHON, os.X_OK):
        print(f"FAILED: {SYSTEM_PYTHON} is missing (scripts/setup.sh installs python3)")
        return 1
    command = ["dbus-run-session", "--", SYSTEM_PYTHON, "-B", os.path.abspath(__file__), *sys.argv[1:]]
    with open(os.path.join(args.artifacts, "dbus.log"), "wb") as log:
        status = subprocess.run(command, env=dict(os.environ, **{ON_BUS: "1"}), stderr=log).returncode
    if status != 0 and not os.path.exists(os.path.join(args.artifacts, STARTED)):
        print(f"SKIPPED: no D-Bus session could be started (status {status}, see dbus.log)")
        return SKIP
    return status


def start_accessibility_bus(session, artifacts):
    """The accessibility bus, announced on the session bus, as a desktop starts it."""
    if not os.access(BUS_LAUNCHER, os.X_OK):
        raise NoBus(f"{BUS_LAUNCHER} is not installed (package at-spi2-core)")
    with open(os.path.join(artifacts, "at-spi-bus-launcher.log"), "wb") as log:
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=session.env(), stdout=log,
                                    stderr=log, start_new_session=True)

    def announced():
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress"], env=session.env(), capture_output=True).returncode == 0

    try:
        wait_for("the accessibility bus", announced)
    except Failure:
        stop_launcher(launcher)
        raise NoBus("the accessibility bus did not start (see at-spi-bus-launcher.log)") from None
    return launcher


def stop_launcher(launcher):
    """The launcher and the bus daemon it started, which would outlive a launcher killed alone: the two share
    the process group that the launcher leads."""
    try:
        os.killpg(launcher.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    launcher.wait()


# Reading the tree

class Reader:
    """The program's accessible objects as AT-SPI gives them to a screen reader."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.desktop = pyatspi.Registry.getDesktop(0)

    def application(self):
        def found():
            for app in self.desktop:
                if app is not None and app.name == TITLE:
                    return app
            return None
        return wait_for(f"the application {TITLE!r} on the accessibility bus", found)

    def screen(self, name):
        """The screen's window, which a screen reader announces as a frame named by its caption."""
        def found():
            for window in self.application():
                if window is not None and window.name == name and window.getRoleName() == "frame":
                    return window
            return None
        return wait_for(f"the frame {name!r} on the accessibility bus", found)

    def below(self, node):
        """Every accessible object under node, depth first, as (object, role name, name)."""
        found = []
        for child in node:
            if child is None:
                continue
            found.append((child, child.getRoleName(), child.name))
            found += self.below(child)
        return found


class AccessibleRun:
    def __init__(self, reader, driver, program):
        self.read = reader
        self.x = driver
        self.program = program

    def check(self, faults, what):
        if faults:
            raise Failure(f"{what}:\n  " + "\n  ".join(faults))

    def settle(self, what, faults_of):
        """Reads again until the faults are gone: the program answers in its own time."""
        deadline = time.monotonic() + 5.0
        faults = faults_of()
        while faults and time.monotonic() < deadline:
            time.sleep(0.2)
            faults = faults_of()
        self.check(faults, what)

    def active(self, name):
        window = self.x.window(name)
        self.x.wait_active(window, name)
        return self.read.screen(name)

    def named_tree(self, name, expected):
        """Every object of the screen has a name, and the names expected are among them."""
        def faults_of():
            objects = self.read.below(self.read.screen(name))
            names = {object_name for _, _, object_name in objects}
            faults = [f"a {role} without a name" for _, role, object_name in objects if not object_name.strip()]
            faults += [f"no object named {want!r}" for want in expected if want not in names]
            return faults
        self.settle(f"the tree of {name}", faults_of)

    def described(self, name, expected):
        self.settle(f"the description of {name}", lambda: [] if expected in self.read.screen(name).description
                    else [f"{self.read.screen(name).description!r} does not say {expected!r}"])

    def introduction(self):
        screen = self.active("Form1")
        self.named_tree("Form1", ["AVANTI"])
        pages = [node for node, role, _ in self.read.below(screen) if role == "document frame"]
        if len(pages) != 1:
            raise Failure(f"Form1 has {len(pages)} documents, not the one page")
        parts = [child.name for child in pages[0]]
        expected = ["QUARVIL CURVE DI LAME’ da “VELMORA”", "Ellisse e Circonferenza:", "Parabola:",
                    "per q = m si avrà la Circonferenza per P=2 si avrà la Ellisse o la Circonferenza."]
        faults = [f"no part {text!r}" for text in expected if text not in parts]
        if len(parts) != 11:
            faults.append(f"{len(parts)} parts, not the 8 paragraphs and 3 formulas")
        if not any(BLOCK_1_SPOKEN in part for part in parts):
            faults.append("the first formula is not spoken")
        if sum("Sistema di due equazioni" in part for part in parts) != 3:
            faults.append("not three formulas spoken")
        self.check(faults, "the introduction page")
        self.x.keys("Return")

    def calibration(self):
        self.active("Form2")
        self.named_tree("Form2", ["Regolazione del rapporto altezza/larghezza", "Rapporto altezza/larghezza",
                                  "OK - continua", "ESCI"])
        self.described("Form2", "rapporto altezza/larghezza 0,51")
        self.x.keys("Right")  # the bar from 1 to 2
        self.described("Form2", "rapporto altezza/larghezza 0,55")
        self.x.keys("Tab", "Tab", "Return")  # the ratio box, then "OK - continua"

    def parameters(self):
        self.active("Form3")
        self.x.keys("Tab", "Tab")  # onto "Ellisse", which shows the Semiassi frame
        self.named_tree("Form3", ["Ellisse", "Iperbole", "Parabola", "Semiasse Maggiore", "Semiasse Minore",
                                  "Valore Potenza", "AVANTI", "ESCI", "Suggerimento"])
        self.x.keys("shift+Tab", "shift+Tab", "Return")

    def plot(self):
        self.active("Form4")
        self.named_tree("Form4", ["RIPRENDI", "Cancella e riprendi", "ESCI"])
        first = "1) ellisse, semiasse maggiore 20, semiasse minore 15, potenza 1, in blu scuro"
        self.described("Form4", first)
        self.x.keys("Tab", "Tab", "Return")  # RIPRENDI
        self.active("Form3")
        self.x.keys("Return")  # AVANTI again, which kept the focus
        self.active("Form4")
        self.described("Form4", f"2 curve: {first}; 2) ellisse")
        return self.read.screen("Form4")

    def end(self, plot):
        """ESCI pressed through its accessible action, as a screen reader presses it."""
        buttons = [node for node, role, name in self.read.below(plot) if role == "push button" and name == "ESCI"]
        if len(buttons) != 1:
            raise Failure(f"{len(buttons)} ESCI buttons on Form4")
        buttons[0].queryAction().doAction(0)
        try:
            status = self.program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the program still runs after ESCI was pressed through its action") from None
        if status != 0:
            raise Failure(f"the program ended with status {status}")

    def walk(self):
        self.introduction()
        self.calibration()
        self.parameters()
        self.end(self.plot())


def read_program(args, session):
    try:
        import pyatspi
    except ImportError:
        raise Failure(f"{sys.executable} has no pyatspi (scripts/setup.sh installs python3-pyatspi)") from None
    env = session.env(QT_QPA_PLATFORM="xcb", LANG="it_IT.UTF-8", LC_ALL="it_IT.UTF-8",
                      QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    stderr_path = os.path.join(args.artifacts, "program-stderr.txt")
    with open(stderr_path, "wb") as err:
        program = subprocess.Popen([args.program], env=env, stdout=subprocess.DEVNULL, stderr=err,
                                   stdin=subprocess.DEVNULL)
    try:
        AccessibleRun(Reader(pyatspi), Driver(session.env(), args.artifacts), program).walk()
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    with open(stderr_path, encoding="utf-8", errors="replace") as err:
        # The session bus reports on the program's stderr how it started the registry for it.
        lines = [line for line in err.read().splitlines() if not line.startswith("dbus-daemon[")]
    if lines:
        raise Failure("the program wrote to stderr:\n" + "\n".join(lines))


def main():
    args = parse_args(__doc__)
    if ON_BUS not in os.environ:
        return on_private_bus(args)
    open(os.path.join(args.artifacts, STARTED), "w").close()
    started = time.monotonic()
    try:
        with Session(args.artifacts) as session:
            launcher = start_accessibility_bus(session, args.artifacts)
            try:
                read_program(args, session)
            finally:
                stop_launcher(launcher)
    except (NoXServer, NoBus) as reason:
        print(f"SKIPPED: {reason}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}\nThe logs are in {args.artifacts}")
        return 1
    print(f"accessible run passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
