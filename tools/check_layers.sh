#!/usr/bin/env bash
# The layer check: every source under a layer folder may include headers of its own folder
# and of the folders the table below allows it, never of a folder above it or of a sibling
# it does not name. Prints each offending include and fails; passes silently otherwise.
#
#   tools/check_layers.sh [tree]     (default: the checkout this script lies in)
#
# Inside the game layer the engine meets the characters only through game/chars/chars.h:
# an engine file (game/ or arcade/ outside their chars/ folders) includes no other header of
# game/chars/.
#
# Only quoted includes whose first path component is a layer folder are checked; an include
# without a folder ("pl_main.h") names a header of the including file's own folder or of the
# build's include folders of the same layer (game/, arcade/).
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# folder: the folders it may include, from the floor up. tests/, bench/ and tools/ stand
# outside the layers and may include anything.
declare -A allowed=(
    [platform]=""
    [board]="platform"
    [dc]="platform board"
    [vazir]="platform board"
    [graphics]="platform board dc vazir"
    [sound]="platform board dc vazir"
    [game]="platform board dc vazir graphics sound"
    [arcade]="platform board dc vazir graphics sound game"
    [host]="platform board dc vazir graphics sound"
)

bad=0
for folder in "${!allowed[@]}"; do
    [ -d "$folder" ] || continue
    while IFS= read -r -d '' file; do
        line_no=0
        while IFS= read -r line; do
            line_no=$((line_no + 1))
            [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
            target=${BASH_REMATCH[1]}
            [[ $target == */* ]] || continue
            if [[ $target == game/chars/* && $target != game/chars/chars.h &&
                $file != game/chars/* && $file != arcade/chars/* ]] &&
                [[ $folder == game || $folder == arcade ]]; then
                echo "layers: $file:$line_no includes $target: the engine reaches the characters only through game/chars/chars.h"
                bad=1
            fi
            top=${target%%/*}
            [ "$top" = "$folder" ] && continue
            [[ -v allowed[$top] ]] || continue
            ok=0
            for a in ${allowed[$folder]}; do [ "$a" = "$top" ] && ok=1; done
            if [ $ok = 0 ]; then
                echo "layers: $file:$line_no includes $target: $folder/ may not include $top/"
                bad=1
            fi
        done <"$file"
    done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.S' \) -print0)
done
exit $bad
