"""A private X display for the run: Xvfb on a free display number, openbox on it, and the program."""

import os
import select
import shutil
import subprocess
import tempfile
import time

from xdriver import Failure

SCREEN = "1280x1024x24"
DPI = 96
START_TIMEOUT = 15.0


class NoXServer(Exception):
    """No X server could be started on this machine."""


def stop(process):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_display_number(pipe, process):
    """What Xvfb writes to -displayfd once it accepts connections: its display number and a newline."""
    text = b""
    deadline = time.monotonic() + START_TIMEOUT
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or process.poll() is not None:
            return None
        ready, _, _ = select.select([pipe], [], [], left)
        if ready:
            chunk = os.read(pipe, 64)
            if not chunk:
                return None
            text += chunk
    return text.decode().strip()


class Session:
    """Xvfb, the window manager and private folders, gone again when the session closes."""

    def __init__(self, artifacts, screen=SCREEN):
        self.artifacts = artifacts
        self.screen = screen
        self.folder = tempfile.TemporaryDirectory(prefix="lame-e2e-")
        self.xvfb = None
        self.window_manager = None
        self.display = None

    def __enter__(self):
        try:
            self.start_xvfb()
            self.start_window_manager()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        stop(self.window_manager)
        stop(self.xvfb)
        self.folder.cleanup()

    def private_dir(self, name):
        path = os.path.join(self.folder.name, name)
        os.makedirs(path, mode=0o700, exist_ok=True)
        os.chmod(path, 0o700)
        return path

    def env(self, **extra):
        """The environment of every X client of the run: this display and private folders only."""
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "LC_", "LANG"))}
        env.pop("XAUTHORITY", None)
        env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=self.private_dir("runtime"),
                   XDG_CONFIG_HOME=self.private_dir("config"), XDG_CACHE_HOME=self.private_dir("cache"),
                   XDG_DATA_HOME=self.private_dir("data"))
        env.update(extra)
        return env

    def start_xvfb(self):
        if not shutil.which("Xvfb"):
            raise NoXServer("Xvfb is not installed")
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.artifacts, "xvfb.log"), "wb")
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-dpi", str(DPI),
                 "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stdout=log, stderr=log)
        finally:
            os.close(write_end)
            log.close()
        number = read_display_number(read_end, self.xvfb)
        os.close(read_end)
        if not number:
            raise NoXServer("Xvfb did not start (see xvfb.log)")
        self.display = f":{number}"

    def start_window_manager(self):
        if not shutil.which("openbox"):
            raise Failure("openbox is not installed (scripts/setup.sh installs it)")
        with open(os.path.join(self.artifacts, "openbox.log"), "wb") as log:
            self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(), stdout=log,
                                                   stderr=log)
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline:
            if self.window_manager.poll() is not None:
                raise Failure("openbox ended at start (see openbox.log)")
            if self.window_manager_ready():
                return
            time.sleep(0.05)
        raise Failure("openbox did not take over the screen")

    def window_manager_ready(self):
        """An EWMH window manager announces itself on the root window."""
        try:
            result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"],
                                    env=self.env(), capture_output=True, text=True)
        except FileNotFoundError:
            raise Failure("xprop is not installed (scripts/setup.sh installs it)") from None
        return "window id #" in result.stdout and "_NET_WORKAREA(CARDINAL) =" in result.stdout
