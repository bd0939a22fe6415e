#!/usr/bin/env bash
# second_run.sh BUILD_FOLDER: one process wins the first battle and buys an upgrade. Another, which shares nothing
# with it but the player's files, must show that game in its slot and open the world map with the same honour.
set -euo pipefail
build=$1
scripts=$(dirname "$0")/scripts
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

fail() {
    echo "$1" >&2
    exit 1
}

# Plays the lines on its input, and prints the texts that are then in view.
texts_after() {
    { cat; echo texts; } >"$XDG_DATA_HOME/script.txt"
    "$build/brondel-dev" drive "$XDG_DATA_HOME/script.txt"
}

# The script ends on an enemy's card, over the bestiary, over the world map.
left=$({ cat "$scripts/first_victory.txt"; printf 'click okBtn\nwait 20\nclick closeBtn\nwait 20\n'; } | texts_after)

to_slots='await mainStartBtn\nwait 30\nclick mainStartBtn\nwait 70\n'
slots=$(printf '%b' "$to_slots" | texts_after)
grep -qx '[1-9]%' <<<"$slots" || fail "no slot shows the victory: $slots"

found=$(printf '%b' "$to_slots" 'click slot2Btn\nwait 70\n' | texts_after)
[ "$found" = "$left" ] || fail "the world map was left with: $left"$'\n'"and found with: $found"

# While one game runs on these saves, another is refused at once, in one line, and writes nothing. The first
# goes on, and the saves are free again however it ends. The first is a copy of the game under a name of the
# player's, and is still known as the game.
saves="$XDG_DATA_HOME/brondel"
printf 'wait 100000000\n' >"$XDG_DATA_HOME/hold.txt"
cp "$build/brondel-dev" "$XDG_DATA_HOME/my copy"
"$XDG_DATA_HOME/my copy" drive "$XDG_DATA_HOME/hold.txt" &
holder=$!
trap 'kill -9 $holder 2>/dev/null || true; rm -rf "$XDG_DATA_HOME"' EXIT
# The lock is on the folder itself, which must not be made by flock as a file.
held() { [ -d "$saves" ] && ! flock -n "$saves" true; }
for _ in {1..600}; do
    held && break
    sleep 0.1
done
held || fail "the first game did not take the saves within a minute"
before=$(cd "$saves" && ls -l --full-time && cat ./*)
if refusal=$(printf '%b' "$to_slots" 'click slot2Btn\nwait 70\nclick clearBtn\n' | texts_after 2>&1); then
    fail "a second game ran beside the first: $refusal"
fi
[ "$refusal" = "brondel-dev: the game is already running with these saves" ] || fail "the second said: $refusal"
[ "$(cd "$saves" && ls -l --full-time && cat ./*)" = "$before" ] || fail "the second game wrote to the saves"
kill -0 $holder || fail "the first game did not survive the second"
kill -9 $holder
wait $holder 2>/dev/null || true
found=$(printf '%b' "$to_slots" 'click slot2Btn\nwait 70\n' | texts_after)
[ "$found" = "$left" ] || fail "after the first was killed, the world map showed: $found"
