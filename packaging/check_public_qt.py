#!/usr/bin/env python3
"""Checks that the executable binds Qt's public API only: none of the symbols it takes from Qt's libraries
carries the version Qt gives its private API, whose ABI changes with every Qt release and which Debian's
package dependencies do not follow.

    check_public_qt.py EXECUTABLE

Exit status: 0 when every Qt symbol is public, 1 when one is private or none can be read, 77 when objdump is
not installed."""

import re
import shutil
import subprocess
import sys

SKIP = 77
# A dynamic symbol as objdump prints it: ... *UND* <size> (Qt_6_PRIVATE_API) _ZN21QPlatformFontDatabase...
VERSIONED = re.compile(r"\*UND\*\s+\S+\s+\(?(Qt_\d+\w*)\)?\s+(\S+)$")


def qt_symbols(executable):
    """The (version, name) of each symbol the executable takes from Qt."""
    listing = subprocess.run(["objdump", "-T", executable], capture_output=True, text=True, check=True).stdout
    return [match.groups() for match in map(VERSIONED.search, listing.splitlines()) if match]


def main():
    (executable,) = sys.argv[1:]
    if not shutil.which("objdump"):
        print("SKIPPED: objdump is not installed (binutils)")
        return SKIP
    symbols = qt_symbols(executable)
    if not symbols:
        print(f"FAILED: no versioned Qt symbol read from {executable}")
        return 1
    private = sorted(name for version, name in symbols if version.endswith("_PRIVATE_API"))
    for name in private:
        print(f"FAILED: binds Qt's private API: {name}")
    print(f"{len(symbols)} Qt symbols, {len(private)} of them private")
    return 1 if private else 0


if __name__ == "__main__":
    sys.exit(main())
