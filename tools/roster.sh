#!/usr/bin/env bash
# The roster sweep: every fighter in a one-player `zelt --dc` game on the fixture disc, every
# character open, as player 1's point (the fighters the select's grid holds) and as the CPU's
# (the fighters the select's draw brings at some start frame): one line a run (frames run,
# exit code, its data file read, data faults logged, peak resident memory). Builds zelt and
# the sweep program into build/ first.
# usage: tools/roster.sh [--short] [--jobs N] [--only C,...]
#   --short   each fight to its first exchanges (4000 frames) instead of time over (11500)
#   --jobs N  runs at once (default: the cores)
#   --only    the fighters to run, hexadecimal, comma-separated
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZELT_BUILD:-build}
jobs=$(nproc)
args=()
while [ $# -gt 0 ]; do
    case $1 in
    --jobs) jobs=$2; args+=(--jobs "$2"); shift 2 ;;
    --short | --only) args+=("$1"); [ "$1" = --only ] && { args+=("$2"); shift; }; shift ;;
    *) echo "roster.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
bash tools/deps.sh >/dev/null
[ -f $build/build.ninja ] || cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build $build -j "$jobs" --target zelt roster_sweep >/dev/null
exec $build/tests/roster_sweep $build/zelt "${args[@]}"
