#!/usr/bin/env bash
# The roster sweep: every fighter in a one-player `zelt --dc` game on the fixture disc, every
# character open and the difficulty at its highest, as player 1's point (the fighters the
# select's grid holds) and as the CPU's (the fighters the select's draw brings at some start
# frame whose game kept the options' difficulty), and one long session of the attract's demo
# fights: one line a run (frames run, exit code, its data file read, data faults logged,
# rounds ended with the object pool's balance, peak resident memory, and on a CPU line the
# difficulty its game drew), the session's resident memory at its first and last fight, then
# one line a fighter judging its moves (every special and hyper of its command rows started
# by its own CPU, apart from those named unreachable), and the totals. Builds zelt
# and the sweep program into build/ first; the CPU's start frames are kept in
# build/roster_starts.txt for the next sweep of the same programs.
# usage: tools/roster.sh [--short] [--jobs N] [--only C,...] [--logs DIR]
#   --short   each fight one round (12500 frames) and a 36000-frame session, instead of
#             25000 frames a game and a 120000-frame session
#   --jobs N  runs at once (default: the cores)
#   --only    the fighters to run, hexadecimal, comma-separated
#   --logs    keep each run's log in DIR (and the card the runs used)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZELT_BUILD:-build}
jobs=$(nproc)
short=()
args=()
while [ $# -gt 0 ]; do
    case $1 in
    --jobs) jobs=$2; args+=(--jobs "$2"); shift 2 ;;
    --short) short=(--short); shift ;;
    --only | --logs) args+=("$1" "$2"); shift 2 ;;
    *) echo "roster.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
bash tools/deps.sh >/dev/null
[ -f $build/build.ninja ] || cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build $build -j "$jobs" --target zelt roster_sweep roster_team roster_arcade contact_sheet \
    >/dev/null
status=0
$build/tests/roster_sweep $build/zelt "${short[@]}" "${args[@]}" \
    --starts $build/roster_starts.txt || status=1
# The roster's other tools, each with the same form (--short or not): the teams of three
# (roster_team) and the arcade build's forms and final opponents (roster_arcade); then the
# contact sheet of every fighter's busiest move, build/roster/contact_sheet.png.
echo
$build/tests/roster_team $build/zelt "${short[@]}" --jobs "$jobs" || status=1
echo
$build/tests/roster_arcade $build/zelt "${short[@]}" --jobs "$jobs" || status=1
mkdir -p $build/roster
$build/tests/contact_sheet $build/roster/contact_sheet.png || status=1
exit $status
