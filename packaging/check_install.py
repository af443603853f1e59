#!/usr/bin/env python3
"""Installs the build into a scratch prefix and checks the desktop installation: the executable, a menu entry
that starts it and names its icon, and the icon itself."""

import configparser
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PROGRAM = "curve-di-lame"
SVG = "{http://www.w3.org/2000/svg}svg"


def desktop_faults(prefix):
    path = os.path.join(prefix, "share", "applications", f"{PROGRAM}.desktop")
    if not os.path.isfile(path):
        return [f"no menu entry at {path}"]
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    entry = parser["Desktop Entry"]
    expected = {"Type": "Application", "Name": "Curve di Lamé", "Exec": PROGRAM, "Icon": PROGRAM,
                "Terminal": "false", "Categories": "Education;Math;"}
    faults = [f"{key}={entry.get(key)!r}, not {value!r}" for key, value in expected.items()
              if entry.get(key) != value]
    if not entry.get("Comment"):
        faults.append("no Comment")
    return faults


def icon_faults(prefix):
    path = os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps", f"{PROGRAM}.svg")
    if not os.path.isfile(path):
        return [f"no icon at {path}"]
    root = ElementTree.parse(path).getroot()
    if root.tag != SVG:
        return [f"the icon's root element is {root.tag}, not an SVG"]
    return [] if root.findall(f".//{{http://www.w3.org/2000/svg}}path") else ["the icon draws no path"]


def program_faults(prefix):
    path = os.path.join(prefix, "bin", PROGRAM)
    return [] if os.access(path, os.X_OK) else [f"no executable at {path}"]


def main():
    cmake, build = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="lame-install-") as prefix:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        faults = program_faults(prefix) + desktop_faults(prefix) + icon_faults(prefix)
    for fault in faults:
        print(f"FAILED: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
