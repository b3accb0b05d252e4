#!/usr/bin/env bash
# Passes only when tools/check_game_data.sh refuses the object (exit status 1) with a message
# holding the given text.
# usage: refused.sh CHECK_SCRIPT SECTION OBJECT TEXT
out=$(bash "$1" "$2" "$3" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 1 ] && grep -qF -- "$4" <<<"$out"
