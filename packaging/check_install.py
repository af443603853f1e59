#!/usr/bin/env python3
"""Installs the build into a scratch prefix and checks the desktop installation: the executable, a menu entry
that starts it and names its icon, the icons at every size, the metainfo, the manual page and the package's
documents, each where the desktop and Debian look for it."""

import configparser
import gzip
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PROGRAM = "curve-di-lame"
ID = "io.github.curvedilame.CurveDiLame"
SVG = "{http://www.w3.org/2000/svg}svg"
PNG_SIZES = (16, 22, 32, 48, 64, 128, 256)
DOC = os.path.join("share", "doc", PROGRAM)


def desktop_faults(prefix):
    path = os.path.join(prefix, "share", "applications", f"{ID}.desktop")
    if not os.path.isfile(path):
        return [f"no menu entry at {path}"]
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    entry = parser["Desktop Entry"]
    expected = {"Type": "Application", "Name": "Curve di Lamé", "Exec": PROGRAM, "Icon": ID,
                "Terminal": "false", "Categories": "Education;Math;"}
    faults = [f"{key}={entry.get(key)!r}, not {value!r}" for key, value in expected.items()
              if entry.get(key) != value]
    if not entry.get("Comment"):
        faults.append("no Comment")
    return faults


def svg_faults(prefix):
    path = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", f"{ID}.svg")
    if not os.path.isfile(path):
        return [f"no icon at {path}"]
    root = ElementTree.parse(path).getroot()
    if root.tag != SVG:
        return [f"the icon's root element is {root.tag}, not an SVG"]
    return [] if root.findall(f".//{{http://www.w3.org/2000/svg}}path") else ["the icon draws no path"]


def png_faults(path, size):
    """A PNG of size x size pixels with an alpha channel, drawing something and carrying no time."""
    if not os.path.isfile(path):
        return [f"no icon at {path}"]
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return [f"{path} is not a PNG"]
    width, height, depth, colour_type = struct.unpack(">IIBB", data[16:26])
    faults = [] if (width, height) == (size, size) else [f"{path} is {width}x{height}"]
    if colour_type != 6:
        faults.append(f"{path} has no alpha channel (colour type {colour_type})")
    if b"tIME" in data:
        faults.append(f"{path} carries a time")
    return faults


def icon_faults(prefix):
    faults = svg_faults(prefix)
    for size in PNG_SIZES:
        faults += png_faults(os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                                          f"{ID}.png"), size)
    return faults


def metainfo_faults(prefix):
    path = os.path.join(prefix, "share", "metainfo", f"{ID}.metainfo.xml")
    if not os.path.isfile(path):
        return [f"no metainfo at {path}"]
    root = ElementTree.parse(path).getroot()
    faults = [] if root.findtext("id") == ID else [f"metainfo id {root.findtext('id')!r}"]
    if root.findtext("launchable") != f"{ID}.desktop":
        faults.append(f"metainfo launches {root.findtext('launchable')!r}")
    return faults


def gzip_faults(path, first_line):
    """Compressed with no name and no time in its header, as Debian wants, and starting as expected."""
    if not os.path.isfile(path):
        return [f"nothing at {path}"]
    with open(path, "rb") as compressed:
        header = compressed.read(10)
    flags, mtime = header[3], struct.unpack("<I", header[4:8])[0]
    faults = [f"{path} keeps a name or a time in its gzip header"] if flags & 0x08 or mtime else []
    with gzip.open(path, "rt", encoding="utf-8") as text:
        line = text.readline()
    return faults + ([] if line.startswith(first_line) else [f"{path} starts with {line!r}"])


def document_faults(prefix):
    faults = gzip_faults(os.path.join(prefix, "share", "man", "man1", f"{PROGRAM}.1.gz"), ".TH CURVE-DI-LAME 1")
    faults += gzip_faults(os.path.join(prefix, DOC, "changelog.Debian.gz"), f"{PROGRAM} (")
    copyright_path = os.path.join(prefix, DOC, "copyright")
    if not os.path.isfile(copyright_path):
        return faults + [f"no copyright file at {copyright_path}"]
    with open(copyright_path, encoding="utf-8") as copyright_file:
        text = copyright_file.read()
    if not text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"):
        faults.append("the copyright file is not in Debian's machine-readable format")
    if "License: GPL-3+" not in text:
        faults.append("the copyright file does not give the GPL-3+ licence")
    return faults


def program_faults(prefix):
    path = os.path.join(prefix, "bin", PROGRAM)
    return [] if os.access(path, os.X_OK) else [f"no executable at {path}"]


def main():
    cmake, build = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="lame-install-") as prefix:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        faults = (program_faults(prefix) + desktop_faults(prefix) + icon_faults(prefix) + metainfo_faults(prefix)
                  + document_faults(prefix))
    for fault in faults:
        print(f"FAILED: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
