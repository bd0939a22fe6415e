#!/usr/bin/env bash
# cached.sh CACHE SOURCE... -- OUTPUT... -- COMMAND...
# Runs the command, unless the cache already holds the outputs that it made from the same sources.
set -euo pipefail

cache=${BRONDEL_BAKE_CACHE:-$1}
shift
sources=() outputs=()
while [ "$1" != -- ]; do sources+=("$1") && shift; done
shift
while [ "$1" != -- ]; do outputs+=("$1") && shift; done
shift

entry=$cache/$({ cat "${sources[@]}" && basename -a "${outputs[@]}"; } | sha256sum | cut -c1-32)
mkdir -p "$cache"
for output in "${outputs[@]}"; do mkdir -p "${output%/*}"; done

# Two builds that want the same result take turns, and the second finds it made.
exec 9>"$entry.lock"
flock 9

if [ -d "$entry" ]; then
    for i in "${!outputs[@]}"; do cp "$entry/$i" "${outputs[i]}"; done
else
    # The font and SVG libraries never free their global tables.
    ASAN_OPTIONS=detect_leaks=0 "$@"
    mkdir -p "$entry.new"
    for i in "${!outputs[@]}"; do cp "${outputs[i]}" "$entry.new/$i"; done
    mv "$entry.new" "$entry"
fi
