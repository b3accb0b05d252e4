#!/usr/bin/env bash
# Fails when an object of the arcade build calls one of the console services that the arcade
# build has only as its own stubs: those calls must reach the build's namespace, never the home
# console's global function of the same name.
# usage: check_arcade_stubs.sh STUB_HEADER OBJECT...
set -u
header=$1
shift
# The names the header declares inside the build's namespace.
names=$(awk '/^namespace GAME_NS/ { on = 1; next } on && /^}/ { on = 0 }
    on && /\(/ { line = $0; sub(/\(.*/, "", line); n = split(line, w, /[ *]+/); print w[n] }' \
    "$header" | sort -u)
if [ -z "$names" ]; then
    echo "$header: no stub names found" >&2
    exit 1
fi
pattern="^($(paste -sd'|' <<<"$names"))\$"
bad=0
for obj in "$@"; do
    if ! undefined=$(nm -u --format=just-symbols "$obj" 2>&1); then
        echo "$obj: cannot read its symbols: $undefined" >&2
        bad=1
        continue
    fi
    calls=$(grep -E "$pattern" <<<"$undefined" | paste -sd, -)
    if [ -n "$calls" ]; then
        echo "$obj: calls the home console's $calls in place of the arcade build's stubs" >&2
        bad=1
    fi
done
exit $bad
