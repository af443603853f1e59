#!/usr/bin/env bash
# Installs what is missing, builds the program alone (the CMake build preset "program", in build/) and starts
# it, when there is a display to open its windows on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash "$root/scripts/setup.sh"
cmake --preset default >/dev/null
cmake --build --preset program

# Without a display Qt aborts in its own terms; say it plainly instead. A platform chosen in QT_QPA_PLATFORM
# (offscreen, vnc, ...) needs no display of ours.
no_display() {
  echo "The program is built (build/app/curve-di-lame) but not started: $1." >&2
  echo "Start it from a desktop session, X11 or Wayland, or set DISPLAY or WAYLAND_DISPLAY to a display that runs." >&2
  exit 1
}
wayland_socket() {
  case "$WAYLAND_DISPLAY" in
    /*) [ -S "$WAYLAND_DISPLAY" ] ;;
    *) [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY" ] ;;
  esac
}
if [ -z "${QT_QPA_PLATFORM:-}" ] && ! { [ -n "${WAYLAND_DISPLAY:-}" ] && wayland_socket; }; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    no_display "there is no display to open its windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
  elif [ -z "${DISPLAY:-}" ]; then
    no_display "the Wayland display $WAYLAND_DISPLAY does not run"
  elif ! xdpyinfo >/dev/null 2>&1; then
    no_display "the X display $DISPLAY does not answer"
  fi
fi
exec "$root/build/app/curve-di-lame" "$@"
