#!/usr/bin/env bash
# check_test.sh CHECK: runs the layer check on small trees made here.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "layer check test: $*" >&2; exit 1; }

mkdir -p "$tree"/{platform,board,dc,vazir,graphics,sound,game,host}
echo '#pragma once' >"$tree/platform/types.h"
printf '#include "platform/types.h"\n' >"$tree/board/board.h"
printf '#include "board/board.h"\n#include "platform/types.h"\n' >"$tree/dc/dc_gd.cpp"
printf '#include "dc/dc_gd.h"\n#include "vazir/vazir_rom.h"\n' >"$tree/sound/s3l.cpp"
printf '#include "graphics/nl_tex.h"\n#include "sound/snd.h"\n#include "pl_main.h"\n' \
    >"$tree/game/main.cpp"
mkdir -p "$tree"/{game/chars/g32,arcade}
printf '#include "game/chars/chars.h"\n' >"$tree/game/ef_status.cpp"
printf '#include "game/chars/g32/pl37.h"\n#include "game/pl_main.h"\n' \
    >"$tree/game/chars/g32/s_pl37.cpp"
printf '#include "game/vs_sys.h"\n' >"$tree/arcade/vs_sys.cpp"
printf '#include "game/game.h"\n' >"$tree/host/notes.txt" # not a source: not read
printf '#include "graphics/rd.h"\n#include <SDL3/SDL.h>\n' >"$tree/host/main_sdl.cpp"
out=$(bash "$check" "$tree" 2>&1) || fail "a clean tree fails: $out"

# One upward include at a time: each fails and names its file, its line and the include.
while IFS='|' read -r file line include; do
    cp -r "$tree" "$tree.bad"
    printf '%s\n' "$line" >>"$tree.bad/$file"
    out=$(bash "$check" "$tree.bad" 2>&1) && fail "$file with $include passes"
    grep -q "^layers: $file:[0-9]* includes $include:" <<<"$out" ||
        fail "$file with $include: the message does not name it: $out"
    [ "$(wc -l <<<"$out")" = 1 ] || fail "$file with $include: more than one line: $out"
    rm -rf "$tree.bad"
done <<'CASES'
platform/types.h|#include "board/board.h"|board/board.h
board/board.h|#include "dc/dc_gd.h"|dc/dc_gd.h
dc/dc_gd.cpp|#include "vazir/vazir_rom.h"|vazir/vazir_rom.h
dc/dc_gd.cpp|#include "graphics/nl_tex.h"|graphics/nl_tex.h
sound/s3l.cpp|#include "graphics/nl_tex.h"|graphics/nl_tex.h
sound/s3l.cpp|  #  include "host/main_sdl.h"|host/main_sdl.h
game/main.cpp|#include "host/host.h"|host/host.h
host/main_sdl.cpp|#include "game/game.h"|game/game.h
game/ef_status.cpp|#include "game/chars/g32/pl36.h"|game/chars/g32/pl36.h
arcade/vs_sys.cpp|#include "game/chars/common/chr_com.h"|game/chars/common/chr_com.h
CASES
echo "layer check test: passed"
