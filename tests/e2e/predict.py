"""Where the program's drawings must fall, in pixels of a client area of a given size.

The arithmetic is redone here from the drawing rules, with each single-precision step rounded as the program
rounds it, so that the pixels predicted are the pixels the program paints, to within a pixel.

On a scaled screen the user scale still stretches over the client area in logical pixels, and each drawing
lands on the device pixels: a point's logical place times the device pixel ratio, a pen of w logical pixels
round(w × ratio) device pixels wide.
"""

import math
import struct

CALIBRATION_WIDTH = 146367.36
CALIBRATION_SHIFT = 20000.0
CALIBRATION_RADIUS = 36367.363
PLOT_WIDTH = 200.0
PLOT_SHIFT = 10.0


def single(value):
    """The value rounded to single precision, as a double."""
    return struct.unpack("f", struct.pack("f", value))[0]


def degrees_to_radians():
    """The single-precision pi over 180, rounded to single."""
    return single(single(3.1415927) / single(180.0))


def ratio_of(bar_value):
    """The calibration ratio after the scroll bar moved to bar_value."""
    return float(bar_value) * 0.02 + 0.51


def device_pen(pen, device_ratio):
    """A pen `pen` logical pixels wide in device pixels: rounded, halves away from zero."""
    return max(1, math.floor(pen * device_ratio + 0.5))


def logical_size(device_pixels, device_ratio):
    """The logical size Qt gives a window of that many device pixels: each side divided and rounded."""
    return tuple(math.floor(side / device_ratio + 0.5) for side in device_pixels)


class Frame:
    """A user scale stretched over a client area: its extents in units, the area's size in logical pixels and
    the device pixels to a logical pixel."""

    def __init__(self, scale_width, ratio, pixels, device_ratio=1.0):
        self.width = single(scale_width)
        self.height = single(self.width * ratio)
        self.pixels = pixels
        self.device_ratio = device_ratio

    def first_pixel(self, units, extent, pixels, pen):
        """The first device pixel of a run `pen` logical pixels wide centred on a coordinate in units."""
        at = units * pixels / extent * self.device_ratio
        return math.floor(at + 0.5 - device_pen(pen, self.device_ratio) / 2.0)

    def dot(self, x, y, pen):
        """The device pixels a point `pen` logical pixels wide covers."""
        left = self.first_pixel(x, self.width, self.pixels[0], pen)
        top = self.first_pixel(y, self.height, self.pixels[1], pen)
        side = range(device_pen(pen, self.device_ratio))
        return {(left + dx, top + dy) for dx in side for dy in side}

    def column(self, x):
        """The first device column of a line one logical pixel wide."""
        return self.first_pixel(x, self.width, self.pixels[0], 1)

    def row(self, y):
        return self.first_pixel(y, self.height, self.pixels[1], 1)

    def line_width(self):
        """How many device pixels wide a line one logical pixel wide is."""
        return device_pen(1, self.device_ratio)

    def axes(self, cx, cy, device_size):
        """The device pixels of the two axes through (cx, cy), across the whole of a client area that many
        device pixels large."""
        width, height = device_size
        columns = range(self.column(cx), self.column(cx) + self.line_width())
        rows = range(self.row(cy), self.row(cy) + self.line_width())
        return ({(x, y) for x in columns for y in range(height)} | {(x, y) for y in rows for x in range(width)})


def calibration_frame(ratio, pixels, device_ratio=1.0):
    return Frame(CALIBRATION_WIDTH, ratio, pixels, device_ratio)


def calibration_centre(frame):
    return single(frame.width / 2.0 + CALIBRATION_SHIFT), single(frame.height / 2.0)


def circle_points(frame):
    """The reference circle's points in units: the angle accumulated in steps of 0.1 degrees up to 360."""
    cx, cy = calibration_centre(frame)
    radius = single(CALIBRATION_RADIUS)
    factor = degrees_to_radians()
    points = []
    angle = 0.0
    while angle <= 360.0:
        theta = factor * angle
        points.append((single(cx + math.cos(theta) * radius), single(cy + math.sin(theta) * radius)))
        angle += 0.1
    return points


def calibration_circle(ratio, pixels, device_ratio=1.0):
    """The pixels of the reference circle, one-pixel points."""
    frame = calibration_frame(ratio, pixels, device_ratio)
    return set().union(*(frame.dot(x, y, 1) for x, y in circle_points(frame)))


def plot_frame(ratio, pixels, device_ratio=1.0):
    return Frame(PLOT_WIDTH, ratio, pixels, device_ratio)


def plot_origin(frame):
    return single(frame.width / 2.0 + PLOT_SHIFT), single(frame.height / 2.0)


def lame_power(v, power):
    """|v| to the power 2 / power, as a product with the reciprocal."""
    return math.exp(math.log(v * v) * (1.0 / power))


def ellipse_offsets(major, minor, power):
    """The offsets from the origin of the generalised ellipse, one per whole degree 1 to 180."""
    factor = degrees_to_radians()
    offsets = []
    for i in range(181):
        theta = single(i * factor)
        c, s = math.cos(theta), math.sin(theta)
        if c == 0.0 or s == 0.0:
            continue
        offsets.append((lame_power(c, power) * major, lame_power(s, power) * minor))
    return offsets


def ellipse_points(frame, major, minor, power):
    """The plotted points in units: each offset inside the frame and its three mirror images."""
    cx, cy = plot_origin(frame)
    points = []
    for x, y in ellipse_offsets(major, minor, power):
        if abs(x) > cx or abs(y) > cy:
            continue
        points += [(single(cx + x), single(cy + y)), (single(cx + x), single(cy - y)),
                   (single(cx - x), single(cy + y)), (single(cx - x), single(cy - y))]
    return points


def ellipse_curve(ratio, pixels, major=20.0, minor=15.0, power=1.0, device_ratio=1.0):
    """The pixels of one plotted ellipse, two-pixel points."""
    frame = plot_frame(ratio, pixels, device_ratio)
    return set().union(*(frame.dot(x, y, 2) for x, y in ellipse_points(frame, major, minor, power)))


def calibration_axes(ratio, pixels, device_ratio=1.0):
    """The first column and row of the calibration screen's axes."""
    frame = calibration_frame(ratio, pixels, device_ratio)
    cx, cy = calibration_centre(frame)
    return frame.column(cx), frame.row(cy)


def plot_axes(ratio, pixels, device_ratio=1.0):
    """The first column and row of the plot screen's axes."""
    frame = plot_frame(ratio, pixels, device_ratio)
    cx, cy = plot_origin(frame)
    return frame.column(cx), frame.row(cy)


def calibration_axis_pixels(ratio, pixels, device_ratio, device_size):
    """Every device pixel of the calibration screen's two axes."""
    frame = calibration_frame(ratio, pixels, device_ratio)
    return frame.axes(*calibration_centre(frame), device_size)


def plot_axis_pixels(ratio, pixels, device_ratio, device_size):
    """Every device pixel of the plot screen's two axes."""
    frame = plot_frame(ratio, pixels, device_ratio)
    return frame.axes(*plot_origin(frame), device_size)
