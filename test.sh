#!/usr/bin/env bash
# Installs what is missing, builds, runs every test in parallel; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
# Warnings are errors here, as in CI.
export VRK_WERROR="${VRK_WERROR:-ON}"
vrk_install_packages
vrk_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VRK_BUILD_DIR:-$PWD/build}" -j "${VRK_JOBS:-$(nproc)}" --output-on-failure --timeout 300
