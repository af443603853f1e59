#!/usr/bin/env bash
# Builds the program and takes the README's pictures of its screens and of the class hand-out into docs/, from the real program on
# a private X display (tests/e2e/screenshots.py).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" "$root/build"
python3 -B "$root/tests/e2e/screenshots.py" --program "$root/build/app/curve-di-lame" --output "$root/docs"
