#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, then configures and builds.
# Sourced by run.sh and test.sh; apt-get runs only when something is missing.
set -euo pipefail

VRK_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
  fonts-noto-cjk xvfb xauth poppler-utils
)
# What the CI's extra steps need: clang with libFuzzer and the sanitizer runtimes.
VRK_CI_PACKAGES=(clang libclang-rt-dev)

# Installs the given packages (the build's by default) that are missing.
vrk_install_packages() {
  local missing=()
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${VRK_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vrk_build() {
  local root build
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  build="${VRK_BUILD_DIR:-$root/build}"
  export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/tmp}/.cache/vrk-ccache}"
  # Paths relative to the checkout, so another clone or worktree on this machine reuses the cache.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRK_WERROR="${VRK_WERROR:-OFF}" >/dev/null
  cmake --build "$build" -j "${VRK_JOBS:-$(nproc)}"
}
