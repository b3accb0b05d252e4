#!/usr/bin/env bash
# Writes tests/costs.cmake from the times a test run measured: CTest keeps each test's mean
# time in a build folder's Testing/Temporary/CTestCostData.txt. Take them from the sanitizer
# build, whose run is the longest of CI's (.ci/run leaves it in build-asan/):
#
#     tools/update_costs.sh [build-asan]
#
# The tests of 8 seconds or more are listed, costliest first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-asan}
data="$build/Testing/Temporary/CTestCostData.txt"
[ -f "$data" ] || { echo "update_costs: no $data: run the tests there first" >&2; exit 1; }
{
    cat <<'HEAD'
# The tests that take longest, with their seconds in the sanitizer build: CTest starts the
# costliest first, so that no long test is left to run alone at the end of a parallel run. Once
# a build directory has run its tests, CTest goes by the times it measured there instead.
# Written by tools/update_costs.sh from a sanitizer run's CTestCostData.txt: the tests of 8
# seconds or more.
HEAD
    # Each line: the test's name, its run count and its mean time; the failed tests follow "---".
    awk '$0 == "---" { exit } NF == 3 && $3 >= 8 { printf "%d %s\n", $3 + 0.5, $1 }' "$data" |
        sort -k1,1nr -k2,2 |
        awk '{ printf "set_tests_properties(%s PROPERTIES COST %d)\n", $2, $1 }'
} >"$top/tests/costs.cmake.new"
mv "$top/tests/costs.cmake.new" "$top/tests/costs.cmake"
echo "update_costs: $(grep -c '^set_tests_properties' "$top/tests/costs.cmake") tests in tests/costs.cmake"
