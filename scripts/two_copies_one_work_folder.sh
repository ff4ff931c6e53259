#!/usr/bin/env bash
# Two users start the real program from one program folder, whose Vrk.ini
# sends both to one work folder. Round after round, under Xvfb:
#   after:    A opens a project, then B starts;
#   together: A and B start at the same moment, then the one that runs opens it;
#   late:     the work folder is missing when A starts and is made again while
#             A runs; A opens the project there, then B starts.
# Each round checks that exactly one copy holds the work folder, that the other
# stays out of it (its message is answered, it ends with 0 and the work files
# are as they were) and that the project file is byte for byte what it was
# once the running copy has ended.
#
#   scripts/two_copies_one_work_folder.sh [build/bin] [rounds] [shot.png]
# VRK_ROUND_MODES picks the modes of a round (default "after together").
set -euo pipefail

bin="$(cd "${1:-build/bin}" && pwd)"
rounds="${2:-20}"
shot="${3:-}"
root="$(mktemp -d /tmp/vrk-two-copies-XXXXXX)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$root"' EXIT

# The program folder: the programs and the master, and the shared settings.
mkdir -p "$root/program" "$root/work" "$root/projects" "$root/homeA" "$root/homeB"
cp -a "$bin/." "$root/program/"
rm -f "$root/program/Vrk.ini"
project="$root/projects/sample.vrk"
cp "$(dirname "$0")/../tests/core/data/bukken_example.vrk" "$project"
original="$(sha256sum <"$project")"
cat >"$root/program/Vrk.ini" <<EOF
[Main]
WorkDir=$root/work/
BukkenDir=$root/projects/
LastBukkenFile=$project
EOF

display=:$((100 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export QT_QPA_PLATFORM=xcb

workInode="$(stat -c %i "$root/work")"
modes="${VRK_ROUND_MODES:-after together}"
# The pid whose lock holds the work folder ("" when none).
holder() {
    awk -v ino=":$workInode" '$2 == "FLOCK" && $6 ~ ino"$" {print $5}' /proc/locks | head -1
}
workState() { (cd "$root/work" && find . -type f -exec sha256sum {} + | sort); }

wait_for() {  # seconds, command...
    local limit=$(($1 * 10)); shift
    for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
    return 1
}
window_of() {  # pid name-pattern: the first visible window of that process so named
    local w
    for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$1" ] || continue
        [[ "$(xdotool getwindowname "$w" 2>/dev/null)" =~ $2 ]] && { echo "$w"; return; }
    done
}
has_window() { test -n "$(window_of "$1" "$2")"; }
held() { test -n "$(holder)"; }
press() {  # window keys...
    local w="$1"; shift
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
    for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.2; done
}
started=""
start() {  # home; the pid in $started
    HOME="$root/$1" XDG_CACHE_HOME= "$root/program/Vrk" >>"$root/$1.log" 2>&1 &
    started=$!
}
open_project() {  # pid
    local main
    wait_for 20 has_window "$1" '^Tellavo$' || return 1
    sleep 1  # the splash goes and the first activation's work is done
    main="$(window_of "$1" '^Tellavo$')"
    press "$main" alt+f m
    wait_for 10 has_window "$1" 'ファイル管理' || return 1
    # The last project is selected; its open button is the dialog's first.
    eval "$(xdotool getwindowgeometry --shell "$(window_of "$1" 'ファイル管理')")"
    xdotool mousemove $((X + 608)) $((Y + 44)) click 1
    wait_for 20 test -f "$root/work/HEADER.WK\$"
}
end_program() {  # pid
    press "$(window_of "$1" '^Tellavo$')" alt+f x
    wait_for 20 bash -c "! kill -0 $1 2>/dev/null"
}
# The refused copy: alive, not holding the folder, one message up; answered, it ends with 0.
refused() {  # pid
    local box status
    wait_for 20 has_window "$1" '^Tellavo$' || { echo "no message from $1"; return 1; }
    [ "$(holder)" != "$1" ] || { echo "$1 holds the work folder"; return 1; }
    box="$(window_of "$1" '^Tellavo$')"
    if [ -n "$shot" ] && [ ! -f "$shot" ]; then
        sleep 0.5
        xwd -root -silent >"$shot.xwd" || true
    fi
    press "$box" Return
    wait "$1" && status=0 || status=$?
    [ "$status" -eq 0 ] || { echo "$1 ended with $status"; return 1; }
}

pass=0 fail=0
for round in $(seq "$rounds"); do
    for mode in $modes; do
        ok=1
        if [ "$mode" = late ]; then
            rmdir "$root/work"
            start homeA; a=$started
            wait_for 20 has_window "$a" '^Tellavo$' || { echo "round $round $mode: A did not start"; ok=0; }
            sleep 1  # A's start-up is over before the folder comes back
            mkdir "$root/work"
            workInode="$(stat -c %i "$root/work")"
            open_project "$a" || { echo "round $round $mode: A did not open the project"; ok=0; }
            [ "$(holder)" = "$a" ] || { echo "round $round $mode: A does not hold the work folder"; ok=0; }
            before="$(workState)"
            [ -n "$before" ] || { echo "round $round $mode: no work files"; ok=0; }
            start homeB; b=$started
            refused "$b" || ok=0
            [ "$(workState)" = "$before" ] || { echo "round $round $mode: B touched A's work files"; ok=0; }
            [ "$(holder)" = "$a" ] || { echo "round $round $mode: A lost the work folder"; ok=0; }
            winner="$a"
        elif [ "$mode" = after ]; then
            start homeA; a=$started
            open_project "$a" || { echo "round $round $mode: A did not open the project"; ok=0; }
            before="$(workState)"
            start homeB; b=$started
            refused "$b" || ok=0
            [ "$(workState)" = "$before" ] || { echo "round $round $mode: B touched the work folder"; ok=0; }
            [ "$(holder)" = "$a" ] || { echo "round $round $mode: A lost the work folder"; ok=0; }
            winner="$a"
        else
            start homeA; a=$started
            start homeB; b=$started
            wait_for 20 held || { echo "round $round $mode: nobody holds the folder"; ok=0; }
            winner="$(holder)"
            if [ "$winner" = "$a" ]; then loser="$b"; else loser="$a"; fi
            refused "$loser" || ok=0
            open_project "$winner" || { echo "round $round $mode: the running copy did not open the project"; ok=0; }
        fi
        end_program "$winner" || { echo "round $round $mode: the running copy did not end"; ok=0; kill "$winner" 2>/dev/null || true; }
        [ "$(sha256sum <"$project")" = "$original" ] || { echo "round $round $mode: the project file changed"; ok=0; }
        ls "$root/projects" | grep -vx sample.vrk && { echo "round $round $mode: a file appeared beside the project"; ok=0; }
        if [ "$ok" = 1 ]; then pass=$((pass + 1)); else fail=$((fail + 1)); fi
        echo "round $round $mode: $([ "$ok" = 1 ] && echo ok || echo FAILED) (winner $( [ "$winner" = "$a" ] && echo A || echo B))"
        # Whatever is left of a failed round does not carry into the next one.
        kill "$a" "$b" 2>/dev/null || true
        wait "$a" "$b" 2>/dev/null || true
        rm -f "$root/work/"*
        cp "$(dirname "$0")/../tests/core/data/bukken_example.vrk" "$project"
    done
done
echo "passed $pass, failed $fail of $((pass + fail)) rounds; project file $(sha256sum <"$project" | cut -c1-16)"
[ "$fail" -eq 0 ]
