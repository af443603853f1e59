#!/usr/bin/env bash
# Builds the program (in build/, or the folder given: the shipped RelWithDebInfo build unless that folder was
# configured otherwise) and prints every speed and memory figure beside its target: the drawing benchmarks on
# 1920 × 1080 and 3840 × 2160 screens, Cls on 7680 × 4320, and on a 1920 × 1080 screen of device pixel ratio
# 2, then the whole-process start-up, click-to-frame latency and peak memory of the program against a bare Qt
# program measured in the same run, offscreen and on Xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
bash "$root/scripts/build.sh" "$build"

export QT_LOGGING_RULES="qt.qpa.*=false"
options=(--benchmark_repetitions=5 --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true)
echo "== Drawing at 1920 x 1080 (offscreen)"
"$build/bench/lame_bench" --client=1920x1080 "${options[@]}" 2>/dev/null | sed -n '/^build type/,$p'
echo
echo "== Drawing at 3840 x 2160 (offscreen)"
"$build/bench/lame_bench" --client=3840x2160 --benchmark_filter='^3840x2160/(curve|calibration/refresh|plot|cls|reference)' "${options[@]}" 2>/dev/null |
  sed -n '/^build type/,$p'
echo
echo "== Cls at 7680 x 4320 (offscreen)"
"$build/bench/lame_bench" --client=7680x4320 --benchmark_filter='^7680x4320/(cls|reference/fill)' "${options[@]}" 2>/dev/null |
  sed -n '/^build type/,$p'
echo
echo "== Drawing at 1920 x 1080, device pixel ratio 2: 3840 x 2160 device pixels (offscreen)"
"$build/bench/lame_bench" --client=1920x1080 --dpr=2 --benchmark_filter='^1920x1080@2x/' "${options[@]}" 2>/dev/null |
  sed -n '/^build type/,$p'
echo
echo "== Whole process"
bash "$root/bench/whole_process.sh" "$build"
