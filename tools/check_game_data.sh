#!/usr/bin/env bash
# Fails when a game object file holds writable data outside its build's own section.
# usage: check_game_data.sh SECTION OBJECT...
set -u
section=$1
shift
bad=0
for obj in "$@"; do
    out=$(readelf -SW "$obj" | awk -v keep="$section" '
        # section rows: [Nr] Name Type Address Off Size ES Flg ...
        /^ *\[ *[0-9]+\]/ {
            sub(/^ *\[ *[0-9]+\] */, "")
            name = $1; size = $5; flags = $7
            if (flags ~ /W/ && flags ~ /A/ && size !~ /^0+$/ && name != keep) print name " (0x" size " bytes)"
        }' | paste -sd, -)
    if [ -n "$out" ]; then
        echo "$obj: game data outside the $section section: $out" >&2
        bad=1
    fi
done
exit $bad
