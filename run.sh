#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample master when there is none, starts Vrk.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
vrk_install_packages
vrk_build
bin="${VRK_BUILD_DIR:-$PWD/build}/bin"
if [ ! -x "$bin/Vrk" ]; then
  echo "Built. The main program Vrk is not there yet."
  exit 0
fi
exec "$bin/Vrk" "$@"
