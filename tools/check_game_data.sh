#!/usr/bin/env bash
# Fails when a game object file holds writable data outside its build's own section.
# usage: check_game_data.sh SECTION OBJECT...
set -u
section=$1
shift
bad=0
for obj in "$@"; do
    # An object that cannot be read is not a clean one.
    if ! sections=$(readelf -SW "$obj" 2>&1) || ! grep -q '^ *\[ *[0-9]' <<<"$sections"; then
        echo "$obj: cannot read its sections: $sections" >&2
        bad=1
        continue
    fi
    out=$(awk -v keep="$section" '
        # section rows: [Nr] Name Type Address Off Size ES Flg ...
        /^ *\[ *[0-9]+\]/ {
            sub(/^ *\[ *[0-9]+\] */, "")
            name = $1; size = $5; flags = $7
            if (flags ~ /W/ && flags ~ /A/ && size !~ /^0+$/ && name != keep) print name " (0x" size " bytes)"
        }' <<<"$sections" | paste -sd, -)
    if [ -n "$out" ]; then
        echo "$obj: game data outside the $section section: $out" >&2
        bad=1
    fi
done
exit $bad
