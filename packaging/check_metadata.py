#!/usr/bin/env python3
"""Installs the build into a scratch tree and runs the desktop's own validators on what it installed: the
AppStream metainfo with the menu entry and icons beside it, the menu entry, and the manual page.

Exit status: 0 when all pass, 1 when one fails, 77 when a validator is not installed."""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ID = "io.github.curvedilame.CurveDiLame"
GUIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "guida.md")
SKIP = 77
# The one pedantic hint the chosen id brings: reverse-DNS ids of desktop programs keep their capitals.
ACCEPTED_HINTS = {"cid-contains-uppercase-letter"}


def run(*args, **env):
    """The tool's status, what it wrote on stdout and what it wrote on stderr."""
    result = subprocess.run(args, capture_output=True, text=True, env=dict(os.environ, **env))
    return result.returncode, result.stdout, result.stderr


def appstream_faults(root):
    status, report, _ = run("appstreamcli", "validate-tree", "--no-net", "--pedantic", "--strict", "--format",
                            "yaml", root)
    hints = set(re.findall(r"^- tag: (\S+)", report, re.MULTILINE)) - ACCEPTED_HINTS
    if status != 0 or hints:
        return [f"appstreamcli validate-tree: status {status}, issues {sorted(hints)}:\n{report}"]
    return [] if f"{ID}.metainfo.xml" in report else [f"appstreamcli found no metainfo of {ID}:\n{report}"]


def desktop_faults(usr):
    status, out, err = run("desktop-file-validate", os.path.join(usr, "share", "applications", f"{ID}.desktop"))
    report = out + err
    return [f"desktop-file-validate: status {status}:\n{report}"] if status != 0 or report.strip() else []


def manual_faults(usr):
    """groff's warnings while man formats the page, and the NAME line that lexgrog reads for whatis."""
    page = os.path.join(usr, "share", "man", "man1", "curve-di-lame.1.gz")
    faults = []
    status, _, warnings = run("man", "--warnings", "-l", page, MANWIDTH="80")
    if status != 0 or warnings.strip():
        faults.append(f"man --warnings: status {status}:\n{warnings}")
    status, name, _ = run("lexgrog", page)
    if status != 0 or "curve-di-lame - " not in name:
        faults.append(f"lexgrog finds no NAME section: status {status}: {name}")
    _, text, _ = run("man", "-l", page, MANWIDTH="200")
    return faults + menu_faults(text)


def guide_menu():
    """The entries of the guide's table of menus, each with its key or an empty text."""
    with open(GUIDE, encoding="utf-8") as guide:
        rows = [line.split("|") for line in guide if line.startswith("|")]
    header = next(i for i, row in enumerate(rows) if row[1].strip() == "Voce del menu")
    entries = []
    for row in rows[header + 2:]:
        if row[1].strip() in ("Tasto", ""):
            break
        entries.append((row[1].strip(), row[2].strip()))
    return entries


def menu_faults(text):
    """The page names every entry of the guide's menus with its key, and says what the program writes."""
    faults = [f"the page lacks the menu entry {entry!r} with its key {key!r}" for entry, key in guide_menu()
              if (f"{entry} ({key})" if key else entry) not in text]
    for section in ("MENU E TASTI", "FILE"):
        if not re.search(rf"^{section}$", text, re.MULTILINE):
            faults.append(f"the page has no section {section}")
    if "non scrive file" in text:
        faults.append("the page still says that the program writes no files")
    return faults


def main():
    cmake, build = sys.argv[1:3]
    tools = ("appstreamcli", "desktop-file-validate", "man", "lexgrog")
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print(f"SKIPPED: not installed: {' '.join(missing)} (scripts/setup.sh installs them)")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="lame-metadata-") as root:
        usr = os.path.join(root, "usr")
        subprocess.run([cmake, "--install", build, "--prefix", usr], check=True, stdout=subprocess.DEVNULL)
        faults = appstream_faults(root) + desktop_faults(usr) + manual_faults(usr)
    for fault in faults:
        print(f"FAILED: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
