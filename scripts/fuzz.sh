#!/usr/bin/env bash
# Builds the project-file fuzz target with clang (libFuzzer, address and
# undefined-behaviour sanitizers) and runs it from the seed corpus in
# tests/fuzz/corpus. Usage: scripts/fuzz.sh [seconds]  (default 3600: the long
# run by hand; CI runs about a minute). New inputs go to the build folder, never
# into the tree; a crash or a hang fails the run and leaves its input there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-3600}"
build="${VRK_FUZZ_BUILD_DIR:-$PWD/build-fuzz}"
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/tmp}/.cache/vrk-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=1  # see scripts/sanitize.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRK_FUZZ=ON \
  -DVRK_WERROR=OFF >/dev/null
cmake --build "$build" -j "${VRK_JOBS:-$(nproc)}" --target project_file_fuzz
corpus="$build/fuzz/corpus"
mkdir -p "$corpus"
log="$build/fuzz/project_file_fuzz.log"
set +e
"$build/fuzz/project_file_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz/" "$corpus" tests/fuzz/corpus/project >"$log" 2>&1
rc=$?
set -e
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
if [ "$rc" -ne 0 ]; then
  tail -60 "$log"
  echo "fuzz run FAILED after ${runs:-?} executions (input and log in $build/fuzz/)"
  exit "$rc"
fi
echo "fuzz run: project_file_fuzz, ${runs:-?} executions in ${secs:-$seconds} seconds, no finding"
