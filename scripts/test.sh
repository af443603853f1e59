#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite with GCC and again with clang, then
# under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzzer. Widget tests run on Qt's offscreen
# platform.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen

bash "$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"

# The same suite built with clang, so that a fault one compiler happens to hide (the order in which it
# evaluates arguments, say) shows up in the other; the reproducibility builds ran once above.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -G Ninja
cmake --build "$root/build-clang"
ctest --test-dir "$root/build-clang" --output-on-failure -j "$(nproc)" -LE reproducible

# The suite again with GCC, under AddressSanitizer and UndefinedBehaviorSanitizer; a leak fails it unless it
# lies in one of the system libraries that tests/lsan.supp names. The two reproducibility builds, which build
# plain copies of the program whatever this build is, ran once above.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$root/build-asan" -G Ninja "-DCMAKE_CXX_FLAGS=$sanitizers" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitizers"
cmake --build "$root/build-asan"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)" \
  -LE reproducible

# Each libFuzzer target for a minute, from the kept corpus, along a fixed sequence of inputs; longer runs
# without the seed look further.
LAME_FUZZ_SEED=20261223 bash "$root/tests/fuzz/run.sh" 60
