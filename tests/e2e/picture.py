"""Screenshots as pixels: reading the PPM that ImageMagick writes, saving PNG copies, and comparing drawn
pixels with predicted ones."""

import struct
import zlib

BLACK = (0, 0, 0)


class Picture:
    """An RGB picture, rows top to bottom, three bytes a pixel."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    @staticmethod
    def from_ppm(blob):
        """Decodes a binary PPM (P6) with 8-bit samples."""
        fields = []
        at = 0
        while len(fields) < 4:
            while blob[at:at + 1].isspace():
                at += 1
            if blob[at:at + 1] == b"#":
                at = blob.index(b"\n", at)
                continue
            end = at
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[at:end])
            at = end
        magic, width, height, maximum = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maximum != 255:
            raise ValueError(f"not an 8-bit binary PPM: {magic!r} {maximum}")
        data = blob[at + 1:at + 1 + 3 * width * height]
        if len(data) != 3 * width * height:
            raise ValueError("PPM shorter than its size")
        return Picture(width, height, data)

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.data[at:at + 3])

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def find(self, colour, region=None):
        """The pixels of exactly this colour, optionally only those inside region (left, top, right, bottom)."""
        pattern = bytes(colour)
        found = set()
        start = self.data.find(pattern)
        while start >= 0:
            if start % 3 == 0:
                found.add(((start // 3) % self.width, (start // 3) // self.width))
            start = self.data.find(pattern, start + 1)
        if region:
            left, top, right, bottom = region
            found = {(x, y) for x, y in found if left <= x < right and top <= y < bottom}
        return found

    def save_png(self, path):
        rows = b"".join(b"\0" + self.data[3 * self.width * y:3 * self.width * (y + 1)] for y in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6))
                      + chunk(b"IEND", b""))


def near(pixels, tolerance=1):
    """Every pixel within `tolerance` of one of pixels, diagonals included."""
    steps = range(-tolerance, tolerance + 1)
    return {(x + dx, y + dy) for x, y in pixels for dx in steps for dy in steps}


def sample(pixels, count=5):
    return sorted(pixels)[:count]


def layer_faults(picture, layers):
    """What differs between the picture and drawings laid one over the other.

    layers: (colour, predicted pixels) in the order drawn. A pixel of a layer's colour must lie within a pixel
    of a predicted pixel of that colour; a predicted pixel must have, within a pixel, its own colour or that of
    something drawn later over it (a later layer, or the black axes that each drawing starts with).
    """
    faults = []
    colours = {colour for colour, _ in layers}
    for colour in colours:
        allowed = near(set().union(*(p for c, p in layers if c == colour)))
        stray = picture.find(colour) - allowed
        if stray:
            faults.append(f"{len(stray)} pixels of {colour} where none was drawn, e.g. {sample(stray)}")
    for index, (colour, predicted) in enumerate(layers):
        covering = {colour, BLACK} | {c for c, _ in layers[index + 1:]}
        missing = {p for p in predicted if picture.inside(*p) and not any(
            picture.inside(*q) and picture.pixel(*q) in covering for q in near({p}))}
        if missing:
            faults.append(f"layer {index + 1} ({colour}): {len(missing)} of {len(predicted)} predicted pixels "
                          f"not drawn, e.g. {sample(missing)}")
    return faults


def absent_faults(picture, colours, region):
    """Colours that must not appear inside region."""
    faults = []
    for colour in colours:
        found = picture.find(colour, region)
        if found:
            faults.append(f"{len(found)} pixels of {colour} left, e.g. {sample(found)}")
    return faults


def axis_faults(picture, column, row, others):
    """The axes: every pixel of the column and of the row is black, or one of the others drawn over them."""
    allowed = {BLACK} | set(others)
    faults = []
    wrong = [y for y in range(picture.height) if picture.pixel(column, y) not in allowed]
    if wrong:
        faults.append(f"vertical axis at x={column}: {len(wrong)} pixels neither black nor drawn over, "
                      f"e.g. y={wrong[:5]}")
    wrong = [x for x in range(picture.width) if picture.pixel(x, row) not in allowed]
    if wrong:
        faults.append(f"horizontal axis at y={row}: {len(wrong)} pixels neither black nor drawn over, "
                      f"e.g. x={wrong[:5]}")
    return faults


def area_colour_faults(picture, rect, colour):
    """The inside of rect (left, top, right, bottom), two pixels in from its edges, is mostly this colour."""
    left, top, right, bottom = rect
    inside = [(x, y) for x in range(left + 2, right - 2) for y in range(top + 2, bottom - 2)]
    matching = sum(picture.pixel(x, y) == colour for x, y in inside)
    if matching < len(inside) // 2:
        return [f"area {rect}: {matching} of {len(inside)} pixels are {colour}"]
    return []


def canvas_faults(picture, background, layers, skip=()):
    """What differs, pixel for pixel, between the picture and the layers painted in order over the background.

    layers: (colour, pixels) in the order drawn, each later one over the earlier ones. skip: rectangles (left, top,
    right, bottom) not compared, such as controls. Every other pixel must be exactly the colour predicted, so that
    a pixel out of place, a missing one or one of a blended colour is a fault.
    """
    width, height = picture.width, picture.height
    expected = bytearray(bytes(background) * (width * height))
    for colour, pixels in layers:
        value = bytes(colour)
        for x, y in pixels:
            if 0 <= x < width and 0 <= y < height:
                at = 3 * (y * width + x)
                expected[at:at + 3] = value
    for left, top, right, bottom in skip:
        left, right = max(left, 0), min(right, width)
        for y in range(max(top, 0), min(bottom, height)):
            row = 3 * y * width
            expected[row + 3 * left:row + 3 * right] = picture.data[row + 3 * left:row + 3 * right]
    if bytes(expected) == picture.data:
        return []
    wrong = []
    for y in range(height):
        row = slice(3 * y * width, 3 * (y + 1) * width)
        if expected[row] == picture.data[row]:
            continue
        wrong += [(x, y) for x in range(width)
                  if expected[row.start + 3 * x:row.start + 3 * x + 3] != picture.data[row.start + 3 * x:row.start + 3 * x + 3]]
    shown = [f"{p} is {picture.pixel(*p)}, not {tuple(expected[3 * (p[1] * width + p[0]):3 * (p[1] * width + p[0]) + 3])}"
             for p in wrong[:5]]
    return [f"{len(wrong)} pixels differ from the prediction, e.g. " + "; ".join(shown)]
