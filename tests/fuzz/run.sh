#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the CMake preset "fuzz", in build-fuzz/) and runs them all at once,
# each from the kept corpus: for its fixed number of inputs, or, given a number of seconds, for that long. New
# inputs go to a scratch folder, inputs that break a property to artifacts/ in the build folder; fails if any
# target found one.
# With LAME_FUZZ_SEED set, each target takes its mutations from that seed, so that a run of a fixed number of
# inputs tries as many along the same sequence each time (the test command's does, so that its outcome follows
# from the code, not from how busy the machine is; libFuzzer still lets a few inputs drift from run to run);
# without it, or for a time, every run explores afresh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-}"
build="$root/build-fuzz"
targets=(numbers generator surface)
# About a minute each on this machine, with the three running at once.
declare -A inputs=([numbers]=2000000 [generator]=250000 [surface]=5000)

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${LAME_JOBS:-$(nproc)}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  if [ -n "$seconds" ]; then
    length=-max_total_time="$seconds"
  else
    length=-runs="${inputs[$target]}"
  fi
  "$build/tests/fuzz/fuzz_$target" "$length" -print_final_stats=1 ${LAME_FUZZ_SEED:+-seed="$LAME_FUZZ_SEED"} \
    -artifact_prefix="$build/artifacts/$target-" "$scratch/$target" "$root/tests/fuzz/corpus/$target" \
    >"$build/artifacts/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(grep -o 'number_of_executed_units: [0-9]*' "$build/artifacts/$target.log" | grep -o '[0-9]*$')"
    rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$build/artifacts/$target.log" | grep -o '[0-9]*$')"
    echo "fuzz_$target: ${runs:-?} inputs at ${rate:-?} a second, no property broken"
  else
    failed=1
    echo "fuzz_$target FAILED; its log:"
    grep -E -A 30 'violation|ERROR|runtime error' "$build/artifacts/$target.log" | head -60
  fi
done
exit "$failed"
