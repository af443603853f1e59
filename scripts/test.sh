#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests, in stages that each carry on past a failure; ends with a
# table of the stages, their seconds and results, and fails if any stage failed.
#   bash scripts/test.sh         everything, as CI runs it: the whole suite built with GCC and again with clang,
#                                then under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzzer
#   bash scripts/test.sh quick   the loop while working: the GCC build and the in-process tests
# The builds and the tests are the CMake presets of the same names (CMakePresets.json). LAME_JOBS sets how many
# jobs build and test at once (every core unless told).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${LAME_JOBS:-$(nproc)}"
mode="${1:-all}"
if [ "$mode" != all ] && [ "$mode" != quick ]; then
  echo "usage: bash scripts/test.sh [quick]" >&2
  exit 2
fi

stages=()
failed=0

# Runs one stage in a shell of its own that stops at its first failing command, and notes its time and result
# (in `result` too). Never called as a condition: bash would then ignore set -e inside it.
stage() {
  local name="$1" start=$SECONDS
  shift
  echo "=== $name"
  (
    set -e
    "$@"
  )
  if [ $? -eq 0 ]; then
    result=passed
  else
    result=FAILED
    failed=1
  fi
  stages+=("$(printf '%-24s %6d s  %s' "$name" $((SECONDS - start)) "$result")")
}

not_run() {
  stages+=("$(printf '%-24s %6s    %s' "$1" - "not run: $2")")
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

tests() {
  ctest --preset "$1" -j "$jobs"
}

# A build and its tests, the tests only when the build passed.
suite() {
  local preset="$1" name="$2" tests_preset="${3:-$1}"
  stage "$name build" build "$preset"
  if [ "$result" = passed ]; then
    stage "$name tests" tests "$tests_preset"
  else
    not_run "$name tests" "the build failed"
  fi
}

fuzzers() {
  LAME_FUZZ_SEED=20261223 bash "$root/tests/fuzz/run.sh"
}

report() {
  echo
  printf '%-24s %8s  %s\n' stage time result
  printf '%s\n' "${stages[@]}"
  echo "total $SECONDS s"
  exit "$failed"
}

stage packages bash "$root/scripts/setup.sh"
[ "$result" = passed ] || report

if [ "$mode" = quick ]; then
  suite default GCC quick
  report
fi

suite default GCC
# The same suite built with clang, so that a fault one compiler happens to hide (the order in which it
# evaluates arguments, say) shows up in the other; the reproducibility builds ran once above.
suite clang clang
# The suite again with GCC, under AddressSanitizer and UndefinedBehaviorSanitizer; a leak fails it unless it
# lies in one of the system libraries that tests/lsan.supp names.
suite asan "ASan+UBSan"
# Each libFuzzer target for a fixed number of inputs from the kept corpus, along a fixed seed; longer runs
# without the seed look further.
stage fuzzers fuzzers
report
