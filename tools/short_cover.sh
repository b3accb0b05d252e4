#!/usr/bin/env bash
# Do the tests' short forms reach the code their whole forms reach? Builds the tree with gcov's
# counters into build-cover/, runs the tests that have a short form (tests/short_forms.md) once
# whole and once short, and prints, for game/ and game/chars/, the lines each run executed and
# the lines only the whole run reached.
# usage: tools/short_cover.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
build=build-cover
bash tools/deps.sh >/dev/null
tests='^((Rows/|Objects/)?Pl[0-9A-F]+(Obj)?Robust|ProgramRun|ArcadeWholeRun)\.'
cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELT_BENCH=OFF -DZELT_COVERAGE=ON >/dev/null
cmake --build $build -j "$jobs" --target chars_tests game_tests arcade_tests >/dev/null
# The lines a run executed in the game's files, one "file:line" a line.
lines_run() { # output file
    (
        cd $build/game
        find . -name '*.gcda' -print0 | xargs -0 -r -n 64 gcov --json-format --stdout 2>/dev/null
    ) | python3 -c '
import json, os, sys
root, build = os.getcwd(), os.path.abspath(sys.argv[1])
seen = set()
for doc in sys.stdin:
    doc = doc.strip()
    if not doc:
        continue
    for f in json.loads(doc)["files"]:
        name = os.path.relpath(os.path.normpath(os.path.join(build, f["file"])), root)
        if not name.startswith("game/"):
            continue
        for l in f["lines"]:
            if l["count"] > 0:
                seen.add("%s:%d" % (name, l["line_number"]))
print("\n".join(sorted(seen)))' $build >"$1"
}
for form in whole short; do
    find $build -name '*.gcda' -delete
    if [ $form = short ]; then export ZELT_TEST_SHORT=1; else unset ZELT_TEST_SHORT; fi
    (cd $build && ctest -j "$jobs" -R "$tests" --output-on-failure >$form.log) ||
        { echo "short_cover: the $form run failed, $build/$form.log" >&2; exit 1; }
    lines_run $build/$form.lines
done
for part in 'game/' 'game/chars/'; do
    w=$(grep -c "^$part" $build/whole.lines || true)
    s=$(grep -c "^$part" $build/short.lines || true)
    only=$(comm -23 $build/whole.lines $build/short.lines | grep -c "^$part" || true)
    printf '%-12s whole %6d lines, short %6d lines, reached only by the whole form %d\n' \
        "$part" "$w" "$s" "$only"
done
comm -23 $build/whole.lines $build/short.lines >$build/whole-only.lines
echo "short_cover: the lines only the whole form reached are in $build/whole-only.lines"
