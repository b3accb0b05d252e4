#!/usr/bin/env bash
# Builds every libFuzzer program of the project with clang into build-fuzz/ and runs each
# for SECONDS (default 60), one after the other; each keeps its corpus in
# build-fuzz/corpus/NAME, so that a later run goes on from there. Long runs are made by hand.
# usage: tools/fuzz.sh [SECONDS] [NAME...]   (NAME: fuzz_zip, fuzz_iso, ...; default all)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
seconds=${1:-60}
[ $# -gt 0 ] && shift
case $seconds in
'' | *[!0-9]*)
    echo "fuzz: SECONDS must be a whole number, not \"$seconds\"" >&2
    exit 2
    ;;
esac

CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELT_FUZZ=ON -DZELT_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz

mapfile -t programs < <(find "$build/tests" -maxdepth 2 -type f -perm -u+x -name 'fuzz_*' \
    ! -name '*_ci' | sort)
if [ $# -gt 0 ]; then
    wanted=" $* "
    kept=()
    for p in "${programs[@]}"; do
        case $wanted in *" $(basename "$p") "*) kept+=("$p") ;; esac
    done
    programs=("${kept[@]}")
fi
[ ${#programs[@]} -gt 0 ] || { echo "fuzz: no such target" >&2; exit 2; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-handle_sigfpe=0}
# The targets' own files (those that write any) land in a scratch folder.
mkdir -p "$build/fuzz-run"
for p in "${programs[@]}"; do
    name=$(basename "$p")
    mkdir -p "$build/corpus/$name"
    echo "fuzz: $name for $seconds s"
    (cd "$build/fuzz-run" && "$p" -max_total_time="$seconds" -print_final_stats=1 \
        "$build/corpus/$name")
done
