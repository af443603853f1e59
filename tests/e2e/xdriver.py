"""Driving the program from outside, as a user would: X input events through xdotool, the window manager's
own requests, the clipboard through xclip and screenshots through ImageMagick."""

import os
import re
import subprocess
import time

from picture import Picture

WAIT = 10.0
POLL = 0.05
TWIPS_PER_INCH = 1440


class Failure(Exception):
    """A check of the run failed."""


def wait_for(what, condition, timeout=WAIT):
    """Polls condition until it returns something true, and returns that; fails naming `what` otherwise."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(POLL)


class Driver:
    """`scale` is the program's device pixels to a logical pixel: places in twips are laid out in logical pixels
    at the screen's resolution, then scaled."""

    def __init__(self, env, artifacts, scale=1.0):
        self.env = env
        self.artifacts = artifacts
        self.scale = scale
        self.dpi = self.screen_dpi()

    def run(self, *args, check=True):
        try:
            result = subprocess.run(args, env=self.env, capture_output=True, timeout=WAIT)
        except FileNotFoundError:
            raise Failure(f"{args[0]} is not installed (scripts/setup.sh installs it)") from None
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(args)} did not finish") from None
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result

    def text(self, *args, check=True):
        return self.run(*args, check=check).stdout.decode(errors="replace")

    def screen_dpi(self):
        match = re.search(r"resolution:\s+(\d+)x(\d+) dots per inch", self.text("xdpyinfo"))
        return int(match.group(1)), int(match.group(2))

    def pixels(self, twips_x, twips_y):
        """A point in twips of a client area, in its pixels, rounded as the program places its controls."""
        logical = (round(twips_x * self.dpi[0] / TWIPS_PER_INCH), round(twips_y * self.dpi[1] / TWIPS_PER_INCH))
        if self.scale == 1.0:
            return logical
        return tuple(int(side * self.scale + 0.5) for side in logical)

    def rect(self, left, top, width, height):
        """A control's rectangle in twips as (left, top, right, bottom) in pixels."""
        x0, y0 = self.pixels(left, top)
        w, h = self.pixels(width, height)
        return x0, y0, x0 + w, y0 + h

    # Windows

    def visible_windows(self, name):
        """The mapped windows whose whole name is `name`. xdotool matches the legacy WM_NAME, whose encoding
        follows the program's C library locale (Qt writes UTF-8 there when that locale is not installed), so a
        character beyond ASCII matches whatever bytes stand for it."""
        pattern = "".join(re.escape(c) if ord(c) < 128 else ".{1,4}" for c in name)
        result = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{pattern}$", check=False)
        return [int(w) for w in result.stdout.split()]

    def window(self, name, timeout=WAIT):
        return wait_for(f"a window named {name!r}", lambda: self.one_window(name), timeout)

    def one_window(self, name):
        found = self.visible_windows(name)
        return found[0] if len(found) == 1 else None

    def wait_gone(self, name):
        wait_for(f"the window {name!r} to close", lambda: not self.visible_windows(name))

    def active_window(self):
        result = self.run("xdotool", "getactivewindow", check=False)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def wait_active(self, window, name):
        wait_for(f"{name} to be the active window", lambda: self.active_window() == window)

    def activate(self, window):
        """Asks the window manager to bring the window to the front and give it the focus."""
        self.run("xdotool", "windowactivate", "--sync", str(window))

    def client_size(self, window):
        info = self.text("xwininfo", "-id", str(window))
        width = int(re.search(r"Width: (\d+)", info).group(1))
        height = int(re.search(r"Height: (\d+)", info).group(1))
        return width, height

    def window_state(self, window):
        return self.text("xprop", "-id", str(window), "_NET_WM_STATE")

    def window_class(self, window):
        """The instance and class names of WM_CLASS, which xprop shows with the bytes beyond ASCII in octal."""
        text = self.text("xprop", "-id", str(window), "WM_CLASS")
        names = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
        return [re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), name.encode()).decode()
                for name in names]

    def transient_for(self, window):
        """The window that a dialog belongs to, as it tells the window manager."""
        match = re.search(r"window id # (0x[0-9a-f]+)", self.text("xprop", "-id", str(window), "WM_TRANSIENT_FOR"))
        return int(match.group(1), 16) if match else None

    def frame_extents(self, window):
        """The window manager's frame around the client area: left, right, top and bottom."""
        text = self.text("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        numbers = [int(n) for n in re.findall(r"\d+", text.split("=", 1)[-1])]
        return tuple(numbers) if len(numbers) == 4 else (0, 0, 0, 0)

    def position(self, window):
        """Where the client area's top-left corner is on the screen."""
        info = self.text("xwininfo", "-id", str(window))
        return (int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1)),
                int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1)))

    def double_click_title(self, window):
        """A double click on the window's title bar, which the window manager takes as maximise or restore."""
        x, y = self.position(window)
        top = self.frame_extents(window)[2]
        self.run("xdotool", "mousemove", str(x + 40), str(y - max(top // 2, 1)), "click", "--repeat", "2",
                 "--delay", "60", "1")

    def work_area(self):
        numbers = re.findall(r"\d+", self.text("xprop", "-root", "_NET_WORKAREA").split("=", 1)[1])
        return int(numbers[2]), int(numbers[3])

    # Input

    def click(self, window, twips_x, twips_y, button=1):
        """A click, left unless another button is given, at a point of the window's client area given in
        twips. The X server takes the move and the click in the order sent, so the click lands where the
        pointer went."""
        x, y = self.pixels(twips_x, twips_y)
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", str(button))

    def click_control(self, window, left, top, width, height):
        self.click(window, left + width // 2, top + height // 2)

    def keys(self, *names):
        self.run("xdotool", "key", "--clearmodifiers", *names)

    def type(self, text):
        self.run("xdotool", "type", "--clearmodifiers", "--delay", "20", text)

    def clipboard(self):
        result = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def copied(self, expected):
        """Waits for the clipboard to hold the expected text; fails with what it holds otherwise."""
        try:
            return wait_for(f"the clipboard to hold {expected!r}", lambda: self.clipboard() == expected, 5.0)
        except Failure as failure:
            raise Failure(f"{failure}; it holds {self.clipboard()!r}") from None

    # Screenshots

    def screenshot(self, window, name):
        """The window's client area as it is on the screen, once two captures in a row agree; a PNG copy is
        kept in the artifacts folder."""
        previous = None
        deadline = time.monotonic() + WAIT
        while True:
            picture = Picture.from_ppm(self.run("import", "-window", str(window), "-depth", "8", "ppm:-").stdout)
            if previous and picture.data == previous.data or time.monotonic() > deadline:
                break
            previous = picture
            time.sleep(0.1)
        picture.save_png(os.path.join(self.artifacts, f"{name}.png"))
        return picture
