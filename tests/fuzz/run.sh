#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz/ or the folder given second) and runs each for the
# given number of seconds (60 unless told), all at once, starting from the kept corpus. New inputs go to a
# scratch folder, inputs that break a property to artifacts/ in the build folder; fails if any target found one.
# With LAME_FUZZ_SEED set, each target takes its mutations from that seed, so that a run of the same length
# tries the same inputs again (the test command does, so that its outcome follows from the code alone);
# without it every run explores afresh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build-fuzz}"
targets=(numbers generator surface)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DLAME_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 ${LAME_FUZZ_SEED:+-seed="$LAME_FUZZ_SEED"} \
    -artifact_prefix="$build/artifacts/$target-" "$scratch/$target" "$root/tests/fuzz/corpus/$target" \
    >"$build/artifacts/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(grep -o 'number_of_executed_units: [0-9]*' "$build/artifacts/$target.log" | grep -o '[0-9]*$')"
    echo "fuzz_$target: ${seconds} s, ${runs:-?} inputs, no property broken"
  else
    failed=1
    echo "fuzz_$target FAILED; its log:"
    grep -E -A 30 'violation|ERROR|runtime error' "$build/artifacts/$target.log" | head -60
  fi
done
exit "$failed"
