#!/usr/bin/env bash
# Start-up to first frame of several builds of the program side by side, on Xvfb with openbox, against the
# bare Qt program at the size of the introduction's window and at its own size, all in the same run:
#
#   bash bench/startup_side_by_side.sh BUILD_DIR RUNS PROGRAM...
#
# BUILD_DIR gives the bare program and the probes. The starts go round in turn (bare, each program, the bare
# program at its own size) RUNS times; each start is in an empty home of its own, so that no program finds
# anything kept from an earlier start. The system's files stay in the page cache, the same for every program;
# a first round that is not counted brings them in. Prints for each its time to the first frame and the
# processor time it took until then (which a loaded machine moves far less): first quartile, median, third
# quartile, and the ratio of the median to the bare program's of the same size.
set -euo pipefail
build="$1"
runs="$2"
shift 2
programs=("$build/bench/bare-qt 778x571" "$@" "$build/bench/bare-qt")
probe="$build/bench/libfirst_frame_probe.so"
starter="$build/bench/startup_probe"

# shellcheck source=bench/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
start_x

# One start of the program with its arguments in a fresh empty home; prints the time to its first frame and
# the processor time until then.
start() {
  local home
  home="$(mktemp -d "$scratch/home.XXXXXX")"
  # shellcheck disable=SC2086
  HOME="$home" "$starter" "$probe" $1 2>/dev/null | awk '/^(first_frame|cpu)_ms / { printf "%s ", $2 } END { print "" }'
  rm -rf "$home"
}

for round in $(seq 0 "$runs"); do
  for i in "${!programs[@]}"; do
    figures="$(start "${programs[$i]}")"
    [ "$round" -gt 0 ] && echo "$figures" >>"$scratch/$i.txt"
  done
done

# The first quartile, median and third quartile of a column of the figures.
quartiles() {
  cut -d' ' -f"$1" | sort -n |
    awk '{ v[NR] = $1 } END { printf "%.1f %.1f %.1f", v[int((NR + 3) / 4)], (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[int((3 * NR + 3) / 4)] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
read -r _ bare_frame _ <<<"$(quartiles 1 <"$scratch/0.txt")"
read -r _ bare_cpu _ <<<"$(quartiles 2 <"$scratch/0.txt")"
echo "$runs starts of each in turn, in ms: to the first frame | processor time until then"
for i in "${!programs[@]}"; do
  read -r fl fm fh <<<"$(quartiles 1 <"$scratch/$i.txt")"
  read -r cl cm ch <<<"$(quartiles 2 <"$scratch/$i.txt")"
  printf '%-44s %5.1f %5.1f %5.1f %5s | %5.1f %5.1f %5.1f %5s\n' "${programs[$i]}" "$fl" "$fm" "$fh" \
    "$(ratio "$fm" "$bare_frame")" "$cl" "$cm" "$ch" "$(ratio "$cm" "$bare_cpu")"
done
