#!/usr/bin/env python3
"""Writes the small icons as whole pixels, since the scalable icon's thin lines blur at 16 and 22 px: the
superellipse |x|^4 + |y|^4 = 1 and the rhombus |x| + |y| = 1, one pixel wide, over light two-pixel axes on a
white square with a grey border. The SVGs it wrote are kept beside it:

    python3 packaging/pixel_icon.py 16 > packaging/curve-di-lame-16.svg
    python3 packaging/pixel_icon.py 22 > packaging/curve-di-lame-22.svg
"""

import sys

# Per icon size: the superellipse's radius and the rhombus's, in pixels.
RADII = {16: (6.0, 5), 22: (8.25, 7)}


def pixels(size):
    return [(i, j) for j in range(size) for i in range(size)]


def superellipse(size, radius):
    """The pixels inside the curve that touch one outside it: a ring one pixel wide."""
    centre = size / 2

    def inside(i, j):
        return (abs(i + 0.5 - centre) / radius) ** 4 + (abs(j + 0.5 - centre) / radius) ** 4 <= 1

    return {(i, j) for i, j in pixels(size) if inside(i, j)
            and not all(inside(*n) for n in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)))}


def rhombus(size, radius):
    """The pixels whose centres lie on the rhombus: one a row, so its sides stay single steps."""
    centre = size / 2
    return {(i, j) for i, j in pixels(size) if abs(i + 0.5 - centre) + abs(j + 0.5 - centre) == radius}


def axes(size):
    middle = (size // 2 - 1, size // 2)
    arm = range(2 if size < 20 else 3, size - (2 if size < 20 else 3))
    return {(i, j) for i in arm for j in middle} | {(j, i) for i in arm for j in middle}


def squares(cells):
    return " ".join(f"M{i},{j}h1v1h-1z" for i, j in sorted(cells, key=lambda c: (c[1], c[0])))


def svg(size):
    curve_radius, rhombus_radius = RADII[size]
    curve = superellipse(size, curve_radius)
    diamond = rhombus(size, rhombus_radius) - curve
    layers = [("#d0d0d0", axes(size) - curve - diamond), ("#000080", diamond), ("#800000", curve)]
    paths = "\n".join(f'  <path fill="{colour}" d="{squares(cells)}"/>' for colour, cells in layers)
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- Written by pixel_icon.py: the icon at {size} px, drawn in whole pixels. -->
<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <title>Curve di Lamé</title>
  <rect x="0.5" y="0.5" width="{size - 1}" height="{size - 1}" rx="2" fill="#ffffff" stroke="#808080"/>
{paths}
</svg>
'''


if __name__ == "__main__":
    sys.stdout.write(svg(int(sys.argv[1])))
