#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test through CTest. BUILD_DIR picks another build folder (default build/test).
set -euo pipefail
cd "$(dirname "$0")"

./setup.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/appdata" "$scratch/localappdata"
export APPDATA="$scratch/appdata" LOCALAPPDATA="$scratch/localappdata"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# The game scripts allocate on every step: short allocation stacks make their tests a quarter faster,
# and a report still shows where the bad access happened in full. A 64 MB quarantine (256 MB by default)
# still holds freed blocks for many thousands of script steps, and saves a fifth of those tests' time
# that went on faulting in fresh pages.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:malloc_context_size=4:quarantine_size_mb=64
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build_dir=${BUILD_DIR:-build/test}
# Line tables (-g1) are all the sanitizers' reports need; full debug information made the build a third slower.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
      -DBRASK_SANITIZE=ON -DBRASK_BUILD_TESTS=ON
cmake --build "$build_dir" -j"$(nproc)"

ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@"

# With the whole suite (no arguments): a short coverage-guided run of the interpreter's fuzz target from
# the game scripts and the interpreter's test scripts, in a small clang tree of the interpreter alone
# (about a minute on two cores, the build included). New inputs go to a scratch corpus; a finding fails.
[ $# -eq 0 ] || exit 0
fuzz_dir=${FUZZ_BUILD_DIR:-build/fuzz-short}
CXX=clang++ cmake -S tests/scheme/fuzz/short_run -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1"
cmake --build "$fuzz_dir" -j"$(nproc)"
mkdir -p "$scratch/corpus"
"$fuzz_dir/scheme_fuzzer" -max_total_time=10 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$scratch/corpus" assets/games tests/scheme/data
