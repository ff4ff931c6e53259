#!/usr/bin/env bash
# Installs what is missing, builds, runs every test in parallel; non-zero on any failure.
# Then, in CI (CI set, as CI services set it) or with VRK_SANITIZE=1, the
# Qt-free libraries once with clang, the Qt-free tests once more under the
# address and undefined-behaviour sanitizers, and a minute's fuzz run of the project-file reader
# (VRK_FUZZ_SECONDS); VRK_SANITIZE=0 leaves them out even there. A landing
# on a shared machine stays without them: they double its time.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
# Warnings are errors here, as in CI.
export VRK_WERROR="${VRK_WERROR:-ON}"
vrk_install_packages
vrk_build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VRK_BUILD_DIR:-$PWD/build}" -j "${VRK_JOBS:-$(nproc)}" --output-on-failure --timeout 300
sanitize="${VRK_SANITIZE:-}"
if [ -z "$sanitize" ] && [ -n "${CI:-}" ] && [ "${CI}" != "false" ]; then
  sanitize=1
fi
if [ "$sanitize" = "1" ]; then
  vrk_install_packages "${VRK_CI_PACKAGES[@]}"
  scripts/sanitize.sh
  scripts/fuzz.sh "${VRK_FUZZ_SECONDS:-60}"
fi
