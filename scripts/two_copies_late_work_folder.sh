#!/usr/bin/env bash
# The configured work folder is missing when copy A starts and is made again
# while A runs (a folder mounted late, or re-created by the user). A opens a
# project there and so holds the folder; copy B, started after, is refused:
# none of A's work files goes, and the project file is byte for byte what it
# was once A has ended. The rounds of two_copies_one_work_folder.sh in that
# order.
#
#   scripts/two_copies_late_work_folder.sh [build/bin] [rounds] [shot.png]
set -euo pipefail
VRK_ROUND_MODES=late exec "$(dirname "$0")/two_copies_one_work_folder.sh" "$@"
