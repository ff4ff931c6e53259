#!/usr/bin/env bash
# Installs what is missing, builds, runs every test in parallel; non-zero on any failure.
# Then, as CI does, the Qt-free tests once more under the address and
# undefined-behaviour sanitizers and a minute's fuzz run of the project-file
# reader (VRK_FUZZ_SECONDS). VRK_SANITIZE=0 leaves those two steps out.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
# Warnings are errors here, as in CI.
export VRK_WERROR="${VRK_WERROR:-ON}"
vrk_install_packages
vrk_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VRK_BUILD_DIR:-$PWD/build}" -j "${VRK_JOBS:-$(nproc)}" --output-on-failure --timeout 300
if [ "${VRK_SANITIZE:-1}" != "0" ]; then
  vrk_install_packages "${VRK_CI_PACKAGES[@]}"
  scripts/sanitize.sh
  scripts/fuzz.sh "${VRK_FUZZ_SECONDS:-60}"
fi
