#!/usr/bin/env python3
"""Smoke run of the real program on Qt's Wayland platform under a headless sway that the run starts itself,
driven by the keyboard alone (wtype) and checked on screenshots (grim): through the four screens and back to
the parameters for a second curve, with the calibration circle and the curves drawn for the size that the
compositor gave each window.

sway's headless backend runs only for an unprivileged user, so when the run is root, the compositor, the
program and the tools run as "nobody" with a private runtime folder, the program and the sanitizers'
suppressions copied where that user can read them.

Exit status: 0 when every check passes, 1 when one fails, 77 when the compositor cannot start here.
"""

import glob
import json
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

import picture
import predict
import runner
from typical_run import CIRCLE, PALETTE, Program
from xdriver import Failure, wait_for
from xsession import stop

START_TIMEOUT = 10.0
SETTLE = 5.0
# Qt binds a new keyboard only once the compositor announces it: wtype waits this long before its first key.
KEYBOARD_DELAY_MS = 300
KEY_GAP_MS = 50
# Each window takes the whole output, as a maximised one does; an activation request from the program (a
# screen brought back to the front by Show) is granted, where sway would only mark the window urgent.
SWAY_CONFIG = """output HEADLESS-1 resolution 1280x1024
workspace_layout tabbed
default_border none
xwayland disable
focus_on_window_activation focus
"""
# sway draws the windows' borders (none here), so Qt draws no decoration of its own either way. Only asking
# whether it could makes Qt set up EGL, whose software driver (Mesa's swrast_dri.so) keeps the processor's
# cache layout it detected (one block) past its own unloading at exit, which LeakSanitizer then reports in the
# sanitizer build. Without the question the pixels are the same, and the program draws on shared memory as it
# always does.
NO_EGL = {"QT_WAYLAND_DISABLE_WINDOWDECORATION": "1"}


class NoCompositor(Exception):
    """The compositor cannot start on this machine."""


class WaylandSession:
    """A headless sway with its own runtime and home folders, as an unprivileged user when the run is root."""

    def __init__(self, artifacts):
        self.artifacts = artifacts
        self.folder = tempfile.mkdtemp(prefix="lame-wayland-")
        self.compositor = None
        self.user = pwd.getpwnam("nobody") if os.getuid() == 0 else None
        self.runtime = self.own_dir("runtime", 0o700)
        self.home = self.own_dir("home", 0o755)

    def own_dir(self, name, mode):
        path = os.path.join(self.folder, name)
        os.makedirs(path, mode=mode)
        os.chmod(path, mode)
        if self.user:
            os.chown(path, self.user.pw_uid, self.user.pw_gid)
        return path

    def __enter__(self):
        os.chmod(self.folder, 0o755)
        try:
            self.start_compositor()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        stop(self.compositor)
        shutil.rmtree(self.folder, ignore_errors=True)

    def command(self, *args):
        """The command as the session's user."""
        if not self.user:
            return list(args)
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}", "--clear-groups", "--",
                *args]

    def env(self, **extra):
        """This compositor and private folders only; the rest of the run's environment (the sanitizers'
        options among it) passes on."""
        env = {k: self.readable_options(v) if k.endswith("SAN_OPTIONS") else v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "LC_", "LANG", "WAYLAND_", "SWAYSOCK", "DISPLAY", "XAUTHORITY"))}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, XDG_CONFIG_HOME=os.path.join(self.home, ".config"))
        env.update(extra)
        return env

    def readable(self, path):
        """A copy of the file that the session's user can read, whatever folder the original lies in."""
        copy = os.path.join(self.folder, "files", os.path.basename(path))
        if not os.path.exists(copy):
            os.makedirs(os.path.dirname(copy), mode=0o755, exist_ok=True)
            shutil.copy(path, copy)
            os.chmod(copy, 0o755)
        return copy

    def readable_options(self, options):
        """A sanitizer's options with its suppressions file, if any, replaced by a readable copy."""
        return ":".join(f"suppressions={self.readable(o.split('=', 1)[1])}" if o.startswith("suppressions=") else o
                        for o in options.split(":"))

    def start_compositor(self):
        if not shutil.which("sway"):
            raise Failure("sway is not installed (scripts/setup.sh installs it)")
        config = os.path.join(self.home, "sway.conf")
        with open(config, "w", encoding="utf-8") as out:
            out.write(SWAY_CONFIG)
        with open(os.path.join(self.artifacts, "sway.log"), "wb") as log:
            self.compositor = subprocess.Popen(
                self.command("sway", "--config", config),
                env=self.env(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman"),
                stdout=log, stderr=log, stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            if self.compositor.poll() is not None:
                raise NoCompositor(f"sway ended at start with status {self.compositor.returncode} (see sway.log)")
            display = [p for p in glob.glob(os.path.join(self.runtime, "wayland-*")) if not p.endswith(".lock")]
            ipc = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
            if display and ipc:
                self.display = os.path.basename(display[0])
                self.ipc = ipc[0]
                return
            time.sleep(0.05)
        raise NoCompositor("sway did not open its display in time (see sway.log)")

    def client_env(self, **extra):
        return self.env(WAYLAND_DISPLAY=self.display, SWAYSOCK=self.ipc, **extra)


class Driver:
    """The compositor's view of the windows, keys through a virtual keyboard and screenshots."""

    def __init__(self, session):
        self.session = session

    def run(self, *args):
        try:
            result = subprocess.run(self.session.command(*args), env=self.session.client_env(),
                                    capture_output=True, timeout=10)
        except FileNotFoundError:
            raise Failure(f"{args[0]} is not installed (scripts/setup.sh installs it)") from None
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(args)} did not finish") from None
        if result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    def views(self):
        """Every window the compositor shows, as its tree's nodes."""
        found = []
        pending = [json.loads(self.run("swaymsg", "--raw", "--type", "get_tree"))]
        while pending:
            node = pending.pop()
            if node.get("pid"):
                found.append(node)
            pending += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def focused(self, name):
        """The window named `name` once it has the focus and is on screen."""
        def view():
            return next((v for v in self.views() if v.get("name") == name and v.get("focused") and v.get("visible")),
                        None)
        return wait_for(f"{name} to have the focus", view)

    def keys(self, *names):
        """Presses each key in turn; "shift+Tab" holds shift over Tab."""
        args = ["wtype", "-s", str(KEYBOARD_DELAY_MS)]
        for name in names:
            modifier, _, key = name.rpartition("+")
            args += (["-M", modifier] if modifier else []) + ["-k", key] + (["-m", modifier] if modifier else [])
            args += ["-s", str(KEY_GAP_MS)]
        self.run(*args)

    @staticmethod
    def client_rect(view):
        outer, inner = view["rect"], view["window_rect"]
        return outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"], inner["height"]

    def screenshot(self, view):
        x, y, width, height = self.client_rect(view)
        return picture.Picture.from_ppm(self.run("grim", "-t", "ppm", "-g", f"{x},{y} {width}x{height}", "-"))


class Smoke:
    """The walk through the screens by keyboard."""

    def __init__(self, driver, program, artifacts):
        self.x = driver
        self.program = program
        self.artifacts = artifacts
        self.shots = 0

    def shown(self, name):
        if self.program.process.poll() is not None:
            raise Failure(f"the program ended with status {self.program.process.returncode}")
        return self.x.focused(name)

    def check_drawing(self, name, faults_of):
        """Checks the window's screenshot until the faults are gone or the time is up."""
        deadline = time.monotonic() + SETTLE
        while True:
            view = self.shown(name)
            size = tuple(Driver.client_rect(view)[2:])
            shot = self.x.screenshot(view)
            faults = faults_of(shot, size)
            if not faults or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.shots += 1
        shot.save_png(os.path.join(self.artifacts, f"{self.shots:02d}-{name}.png"))
        if faults:
            raise Failure(f"{name} at {size[0]}x{size[1]}:\n  " + "\n  ".join(faults))
        return size

    def walk(self):
        self.shown("Form1")
        self.x.keys("Tab", "space")
        self.check_drawing("Form2", self.calibration_faults)
        ratio = predict.ratio_of(2)
        self.x.keys("Right", "Tab", "Tab", "space")
        self.shown("Form3")
        self.x.keys("Tab", "Tab", "space", "shift+Tab", "shift+Tab", "space")
        self.check_drawing("Form4", lambda shot, size: self.plot_faults(shot, size, ratio, plots=1))
        # RIPRENDI brings the parameter screen back to the front, whose AVANTI overlays the next curve.
        self.x.keys("Tab", "Tab", "space")
        self.shown("Form3")
        self.x.keys("space")
        self.check_drawing("Form4", lambda shot, size: self.plot_faults(shot, size, ratio, plots=2))
        self.x.keys("Tab", "space")
        runner.wait_for_end(self.program.process)

    @staticmethod
    def calibration_faults(shot, size):
        column, row = predict.calibration_axes(0.51, size)
        return (picture.layer_faults(shot, [(CIRCLE, predict.calibration_circle(0.51, size))])
                + picture.axis_faults(shot, column, row, [CIRCLE]))

    @staticmethod
    def plot_faults(shot, size, ratio, plots):
        """The same curve plotted `plots` times, in the palette's colours one after another."""
        column, row = predict.plot_axes(ratio, size)
        curve = predict.ellipse_curve(ratio, size)
        layers = [(PALETTE[n], curve) for n in range(1, plots + 1)]
        return picture.layer_faults(shot, layers) + picture.axis_faults(shot, column, row, list(PALETTE.values()))


def run(args, session):
    env = session.client_env(QT_QPA_PLATFORM="wayland", LANG="C.UTF-8", LC_ALL="C.UTF-8", **NO_EGL)
    program = Program(session.readable(args.program), env, args.artifacts, command=session.command)
    driver = Driver(session)
    runner.walk_program(program, Smoke(driver, program, args.artifacts).walk, lambda: None)
    print(f"Wayland smoke run passed on {session.display}")


if __name__ == "__main__":
    sys.exit(runner.main(__doc__, lambda args: WaylandSession(args.artifacts), NoCompositor, run))
