#!/usr/bin/env bash
# Builds every Qt-free library once with clang (the main build uses g++, so
# both compilers see every Qt-free source; any source clang refuses fails),
# then the Qt-free test programs with the address and undefined-behaviour
# sanitizers in a build folder of their own and runs them; any finding fails.
# The window tests stay out: they would double the CI build for code the
# plain tests already run under the sanitizers. Warnings are not errors here:
# the compiler's flow analysis misreads sanitized code, and the main build
# already holds every warning to account.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VRK_SANITIZE_BUILD_DIR:-$PWD/build-sanitize}"
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/tmp}/.cache/vrk-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# The line tables (-g1) would otherwise key the cache on the build folder, and
# no other checkout on the machine could reuse its objects.
export CCACHE_NOHASHDIR=1
clang_build="${VRK_CLANG_BUILD_DIR:-$PWD/build-clang}"
CC=clang CXX=clang++ cmake -S . -B "$clang_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRK_WERROR=OFF >/dev/null
cmake --build "$clang_build" -j "${VRK_JOBS:-$(nproc)}" --target plain_libraries
# A folder an earlier run configured with clang is configured afresh.
if [ -f "$build/CMakeCache.txt" ] && grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRK_SANITIZE=ON \
  -DVRK_WERROR=OFF >/dev/null
cmake --build "$build" -j "${VRK_JOBS:-$(nproc)}" --target plain_tests
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The 200 random kills of a maintenance session run 200 sanitized helper
# processes (over ten minutes); the kill at every step runs the same code.
# The offered-plans table runs every pair, method and steam source of two
# buildings through both cost runs (past the timeout when sanitized), and
# the table of every model's values runs the office and the clinic some
# thousand times; the runs' own tests take the same code under the sanitizers.
skip='^(KilledSession\.TwoHundredRandomKillsInOneFolder|Parts/OfferedPlansTableTest\.EveryPlanOfferedIsEstimatedAndChargedByBothMethods/.*|Parts/UsedModelsTest\..*)$'
if ctest --test-dir "$build" -L plain -E "$skip" -j "${VRK_JOBS:-$(nproc)}" --output-on-failure --timeout 600; then
  echo "sanitizer suite passed: $(ctest --test-dir "$build" -L plain -E "$skip" -N | sed -n 's/^Total Tests: //p') Qt-free tests under address and undefined-behaviour sanitizers"
else
  echo "sanitizer suite FAILED"
  exit 1
fi
