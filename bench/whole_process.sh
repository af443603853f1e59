#!/usr/bin/env bash
# Whole-process figures of the real program beside a bare Qt Widgets program (one window, one button), both
# measured in the same run and from outside: neither program knows it is measured.
#
#   bash bench/whole_process.sh BUILD_DIR [RUNS]
#
# Start-up: time from the exec until the first frame reaches the window system, noted by a preloaded probe
# at the return of the first QBackingStore::flush; the median of RUNS starts of each, alternating. Each start
# of either program is in an empty home folder of its own, with the XDG folders at their defaults under it, as
# on a machine whose homes are wiped at every boot; the system's files are in the page cache for both alike.
# Peak memory: VmHWM of the process. Offscreen it is read at the first frame, since nothing outside the
# process can click there; on Xvfb (with openbox, so that windows are maximised as on a desktop) it is read
# after the typical run, clicked through with xdotool.
set -euo pipefail
build="$1"
runs="${2:-15}"
program="$build/app/curve-di-lame"
baseline="$build/bench/bare-qt"
probe="$build/bench/libfirst_frame_probe.so"
starter="$build/bench/startup_probe"
clicker="$build/bench/click_probe"

# shellcheck source=bench/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
field() { grep "^$1 " | cut -d' ' -f2; }

# One start of a program, in a fresh empty home named by the first argument.
start() {
  local home="$scratch/home/$1"
  shift
  mkdir -p "$home"
  HOME="$home" "$starter" "$probe" "$@" 2>/dev/null
}

# The introduction screen's client area at 96 dpi, 11670 x 8565 twips: the bare program's window is shown at
# that size beside the program, and at its own small size as well.
first_window=778x571

# Prints the median start-up time (ms) and the median VmHWM at the first frame (KiB) of the program, of the
# bare program at the size of the program's first window and of the bare program at its own size.
startups() {
  : >"$scratch/program.txt"
  : >"$scratch/baseline.txt"
  : >"$scratch/small.txt"
  for i in $(seq "$runs"); do
    start "baseline-$i" "$baseline" "$first_window" >>"$scratch/baseline.txt"
    start "program-$i" "$program" >>"$scratch/program.txt"
    start "small-$i" "$baseline" >>"$scratch/small.txt"
  done
  for who in program baseline small; do
    echo "$(field first_frame_ms <"$scratch/$who.txt" | median) $(field hwm_kib <"$scratch/$who.txt" | median)"
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "NOT MET" }'; }

report_startup() {
  local platform="$1" target="$2"
  read -r program_ms program_kib baseline_ms baseline_kib small_ms _ <<<"$(startups | tr "\n" " ")"
  local r
  r="$(ratio "$program_ms" "$baseline_ms")"
  printf '%-10s start-up to first frame: program %.1f ms, baseline of the same size %.1f ms, ratio %s (target <= %s: %s)\n' \
    "$platform" "$program_ms" "$baseline_ms" "$r" "$target" "$(verdict "$r" "$target")"
  printf '%-10s the baseline at its own size (one button): %.1f ms, ratio %s\n' "$platform" "$small_ms" \
    "$(ratio "$program_ms" "$small_ms")"
  printf '%-10s peak memory at first frame: program %s MiB, baseline %s MiB\n' "$platform" \
    "$(mib "$program_kib")" "$(mib "$baseline_kib")"
}

# The window of a screen once it is shown, waiting for it.
window_of() {
  for _ in $(seq 100); do
    local id
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)" && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.05
  done
  echo "no window $1" >&2
  return 1
}

# A left click at a point given in twips of the window's client area (96 dpi: 15 twips a logical pixel, and
# `scale` device pixels to a logical one).
scale=1
click() {
  xdotool mousemove --window "$1" $(($2 * scale / 15)) $(($3 * scale / 15)) click 1
  sleep 0.15
}

client_bytes() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w * h * 4 }'
}

# The typical run: AVANTI, three steps up the scroll bar, OK, Ellisse, AVANTI, RIPRENDI, AVANTI (an
# overlay), Cancella e riprendi, AVANTI. Prints the program's VmHWM (KiB), the bytes of the two drawing
# surfaces (the calibration and the plot screen's images) and those of the four windows' backing stores.
typical_run() {
  "$program" >"$scratch/program.log" 2>&1 &
  local pid=$!
  local form1 form2 form3 form4
  form1="$(window_of Form1)"
  click "$form1" 4927 8100
  form2="$(window_of Form2)"
  for _ in 1 2 3; do click "$form2" 6300 1207; done
  click "$form2" 3907 3187
  form3="$(window_of Form3)"
  click "$form3" 2500 1627
  click "$form3" 4807 4567
  form4="$(window_of Form4)"
  click "$form4" 1807 1027
  click "$form3" 4807 4567
  click "$form4" 3847 1027
  click "$form3" 4807 4567
  sleep 0.3
  local hwm
  hwm="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")"
  local surfaces=$(($(client_bytes "$form2") + $(client_bytes "$form4")))
  echo "$hwm $surfaces $((surfaces + $(client_bytes "$form1") + $(client_bytes "$form3")))"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

baseline_run() {
  "$baseline" >/dev/null 2>&1 &
  local pid=$!
  local window
  window="$(window_of bare)"
  xdotool mousemove --window "$window" 20 20 click 1
  sleep 0.3
  echo "$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status") $(client_bytes "$window")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# Every window has the backing store Qt paints it in, kept while it is hidden or minimised; the baseline has
# one, for its small window. The program may take `extra` MiB beyond the baseline and the other backing stores.
report_memory() {
  local extra="$1" label="$2"
  local program_kib surfaces windows baseline_kib baseline_window
  read -r program_kib surfaces windows <<<"$(typical_run)"
  read -r baseline_kib baseline_window <<<"$(baseline_run)"
  local allowed=$((baseline_kib + (windows - baseline_window) / 1024 + extra * 1024))
  printf 'xcb %-6s peak memory after the typical run: program %s MiB, baseline %s MiB\n' "$label" \
    "$(mib "$program_kib")" "$(mib "$baseline_kib")"
  printf '           backing stores of the four windows %s MiB (baseline %s MiB); 32-bit images of the two drawings would be %s MiB\n' \
    "$(mib $((windows / 1024)))" "$(mib $((baseline_window / 1024)))" "$(mib $((surfaces / 1024)))"
  printf '           target <= baseline + backing stores + %s MiB = %s MiB: %s (%+.1f MiB)\n' "$extra" "$(mib "$allowed")" \
    "$(verdict "$program_kib" "$allowed")" "$(awk -v a="$program_kib" -v b="$allowed" 'BEGIN { print (a - b) / 1024 }')"
}

# Press to complete frame, in the same X session: the calibration scroll bar's right arrow (a step up, drawn
# over the old drawing) and left arrow (a step down: Cls and the drawing again), against the bare program's
# button. Timed from the moment the press is sent to the last frame the program hands to the X server before
# it falls quiet, noted by the preloaded probe; medians of `runs` presses of each.
report_latency() {
  local right left button
  read -r _ right _ _ _ left _ <<<"$("$clicker" "$probe" "$runs" 'Form1:328,540' 'Form2:420,80+' 'Form2:40,80+' -- "$program" |
    tr '\n' ' ')"
  read -r _ button _ <<<"$("$clicker" "$probe" "$runs" 'bare:20,20+' -- "$baseline")"
  local r l
  r="$(ratio "$right" "$button")"
  l="$(ratio "$left" "$button")"
  printf 'xcb        press to complete frame: bare button %.2f ms\n' "$button"
  printf '           scroll bar right arrow %.2f ms, ratio %s (target <= 1.8: %s)\n' "$right" "$r" "$(verdict "$r" 1.8)"
  printf '           scroll bar left arrow (Cls and redraw) %.2f ms, ratio %s (target <= 2.5: %s)\n' "$left" "$l" \
    "$(verdict "$l" 2.5)"
}

echo "build type: $(cat "$build/bench/build_type.txt" 2>/dev/null || echo unknown)," \
  "medians of $runs alternating starts"
QT_QPA_PLATFORM=offscreen report_startup offscreen 1.15
if command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xdotool >/dev/null; then
  start_x
  report_startup xcb 1.5
  report_memory 8 ratio1
  report_latency
  kill "$wm" "$xserver" 2>/dev/null || true
  wait "$wm" "$xserver" 2>/dev/null || true
  rm -f "$scratch/display"
  # The same logical layout on a screen of device pixel ratio 2.
  start_x 3840x2160
  scale=2
  QT_SCALE_FACTOR=2 report_memory 16 ratio2
else
  echo "xcb: Xvfb, openbox or xdotool missing; no figures on a real X server"
fi
