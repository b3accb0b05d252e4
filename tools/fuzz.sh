#!/usr/bin/env bash
# Builds every libFuzzer program of the project with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into build-fuzz/ and runs each for SECONDS (default 60).
# Before a run each program writes its seeds (made by the tests' own builders) into
# build-fuzz/seeds/NAME; libFuzzer starts from them and from the corpus it keeps in
# build-fuzz/corpus/NAME, so that a later run goes on from there. What a run finds lands in
# build-fuzz/findings/NAME-*, its output in build-fuzz/logs/NAME.log; the last lines tell each
# target's runs, speed, coverage and corpus, and how many of the edges of the parser it is
# for (its source file) the corpus reaches. FUZZ_JOBS (default 1) targets run at a time.
# With --ci (for CI): the build is build-fuzz-ci/ (at -O1), SECONDS defaults to 3, each run
# starts from its seeds alone in a fresh corpus that is thrown away after, an input that takes
# more than 10 s counts as a fault, and the script fails when a target does not build or a run
# finds a fault.
# usage: tools/fuzz.sh [--ci] [SECONDS] [NAME...]   (NAME: fuzz_zip, fuzz_iso, ...; default all)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
ci=0
if [ "${1:-}" = --ci ]; then
    ci=1
    shift
fi
seconds=${1:-$([ $ci = 1 ] && echo 3 || echo 60)}
[ $# -gt 0 ] && shift
jobs=${FUZZ_JOBS:-1}
for v in "$seconds" "$jobs"; do
    case $v in
    '' | *[!0-9]* | 0)
        echo "fuzz: SECONDS and FUZZ_JOBS must be whole numbers above 0, not \"$v\"" >&2
        exit 2
        ;;
    esac
done

# The builds go through the compiler cache where the machine has one (CMakeLists.txt). CI's
# short runs need no fast fuzzing, but a cheap build: their own folder, at -O1 with line
# tables only, without the renderer's AVX-512VL routines (no fuzz target draws).
build_type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ $ci = 1 ]; then
    build="$top/build-fuzz-ci"
    build_type=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
        "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DZELT_SPAN_EVEX=OFF)
fi
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja "${build_type[@]}" \
    -DZELT_FUZZ=ON -DZELT_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz; then
    echo "fuzz: the fuzz targets did not build" >&2
    exit 1
fi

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
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/fuzz-run" "$build/logs" "$build/findings"

# The source files of the parser each target is for, whose share of edges a run reached is
# told after it (from libFuzzer's -print_coverage over the corpus).
parser_of() {
    case $1 in
    fuzz_card) echo dc/dc_vmu.cpp ;;
    fuzz_iso | fuzz_sheets | fuzz_chd) echo dc/dc_image.cpp ;;
    fuzz_config) echo host/config.cpp ;;
    fuzz_table) echo vazir/vazir_cart.cpp ;;
    fuzz_zip | fuzz_inflate) echo vazir/vazir_zip.cpp ;;
    fuzz_tex) echo graphics/nl_tex.cpp ;;
    fuzz_lz) echo graphics/nl_lz.cpp ;;
    fuzz_model) echo graphics/nl_obj.cpp ;;
    fuzz_adx) echo sound/dc_adx.cpp ;;
    fuzz_pack) echo sound/snd_nl.cpp ;;
    fuzz_saves) echo vazir/nl_am.cpp arcade/sys_set.cpp arcade/book.cpp ;;
    esac
}

# "FILE: C of T edges" for the parser's functions, run over the corpus once.
parser_coverage() {
    local p=$1 src=$2
    shift 2
    (cd "$build/fuzz-run" && "$p" -runs=0 -print_coverage=1 "$@" 2>&1) |
        awk -v src="$src" '
            /^(UN)?COVERED_FUNC:/ {
                n = split($NF, at, ":")
                file = at[1]
                # The symbolizer may give the file by its name alone.
                base = src
                sub(/.*\//, "", base)
                if (file == base || substr(file, length(file) - length(src)) == "/" src) {
                    split($5, e, "/")
                    covered += e[1]
                    total += e[2]
                }
            }
            END { if (total) printf "%s: %d of %d edges", src, covered, total }'
}

# One target: its seeds, then the run. The targets' own files (those that write any) land
# in a scratch folder.
run() {
    local p=$1 name
    name=$(basename "$p")
    local seeds="$build/seeds/$name" log="$build/logs/$name.log" corpus="$build/corpus/$name"
    local limits=()
    if [ $ci = 1 ]; then
        corpus="$build/ci-corpus/$name"
        rm -rf "$corpus"
        limits=(-timeout=10)
    fi
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus"
    if ! ZELT_FUZZ_SEEDS="$seeds" "$p" >"$log" 2>&1; then
        echo "fuzz: $name could not write its seeds:" >&2
        cat "$log" >&2
        return 1
    fi
    echo "fuzz: $name for $seconds s ($(find "$seeds" -type f | wc -l) seeds)"
    local status=0
    (cd "$build/fuzz-run" && "$p" -max_total_time="$seconds" -print_final_stats=1 \
        "${limits[@]}" -artifact_prefix="$build/findings/$name-" "$corpus" "$seeds") \
        >>"$log" 2>&1 || status=$?
    local runs rate cov files
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    cov=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
    files=$(find "$corpus" -type f | wc -l)
    if [ $status -ne 0 ]; then
        [ $ci = 1 ] && rm -rf "$corpus"
        echo "fuzz: $name FOUND A FAULT after ${runs:-?} runs (see $log and $build/findings)"
        [ $ci = 1 ] && tail -40 "$log"
        return 1
    fi
    local src parser=""
    for src in $(parser_of "$name"); do
        parser="${parser:+$parser, }$(parser_coverage "$p" "$src" "$corpus" "$seeds")"
    done
    [ $ci = 1 ] && rm -rf "$corpus"
    echo "fuzz: $name: $runs runs, ${rate:-?} a second, $cov, corpus $files files${parser:+, $parser}"
}

failed=0
running=0
for p in "${programs[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run "$p" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
