#!/usr/bin/env bash
# window.sh BUILD_FOLDER: plays the real executable in a real window, from start-up to a first tower. Runs under
# xvfb-run, with a window manager of its own, which full screen and the focus need. What the game has reached is
# read from its save, which notes every tutorial that it shows.
set -euo pipefail
build=$1
work=$(mktemp -d)
game=
second=
manager=
trap 'for p in $game $second $manager; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "$1" >&2
    exit 1
}

"$build/brondel" --version | grep -q '^Brondel v' || fail "--version says nothing"
"$build/brondel" --help | grep -q -e '--version' || fail "--help says nothing"
if complaint=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" timeout 10 "$build/brondel" 2>&1); then
    fail "it started without a display"
fi
[ "$complaint" = "brondel: there is no display to open a window on" ] || fail "without a display: $complaint"

# Each control, and the seconds that it takes to appear. A rehearsal without a window says where they are; in it,
# Space pauses the battle, where the real game loses the focus.
controls=(mainStartBtn:6 slot1Btn:3 meleeBtn:3 stage1:3 closeBtn:4 closeBtn:1 closeBtn:1 continueBtn:1 mcTowerSpot:1
    btnArcherTower:1)
for control in "${controls[@]}"; do
    [ "${control%:*}" = continueBtn ] && printf 'wait 30\nkey Space\n'
    printf 'wait %d\nwhere %s\nclick %s\n' $((${control#*:} * 30)) "${control%:*}" "${control%:*}"
done >rehearsal.txt
mapfile -t places < <(XDG_DATA_HOME="$work/rehearsal" "$build/brondel-dev" drive rehearsal.txt)
[ ${#places[@]} = ${#controls[@]} ] || fail "the rehearsal went wrong"

openbox --sm-disable --config-file /dev/null 2>/dev/null &
manager=$!
for _ in {1..40}; do
    xdotool search --class Openbox >/dev/null && break
    sleep 0.25
done

# The first game is a copy under a name of the player's, which the second still knows for the game.
cp "$build/brondel" "$work/Tower game"
XDG_DATA_HOME="$work/player" SDL_AUDIODRIVER=none "$work/Tower game" &
game=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brondel$')
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
sleep 2

# A second game on the same saves says in its window and on standard error why it cannot start. Its window, at
# the right of the screen, is the other window that takes the focus from the game's.
XDG_DATA_HOME="$work/player" SDL_AUDIODRIVER=none "$build/brondel" 2>second.txt &
second=$!
for _ in {1..100}; do
    [ "$(xdotool search --onlyvisible --name '^Brondel$' | wc -l)" = 2 ] && [ -s second.txt ] && break
    sleep 0.2
done
[ "$(xdotool search --onlyvisible --name '^Brondel$' | wc -l)" = 2 ] || fail "the second game showed no window"
[ "$(cat second.txt)" = "brondel: the game is already running with these saves" ] ||
    fail "the second game said: $(cat second.txt)"
other=$(xdotool search --onlyvisible --name '^Brondel$' | grep -vx "$window")
xdotool windowsize "$other" 375 250 windowmove "$other" $((screen_width - 380)) 0

# Waits for the window to take that size.
expect_size() {
    local WIDTH HEIGHT
    for _ in {1..40}; do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH $HEIGHT" = "$1 $2" ] && return
        sleep 0.25
    done
    fail "$3: the window is $WIDTH x $HEIGHT, not $1 x $2"
}

# Puts the pointer over a point of the stage, which is letterboxed into the window as it is now.
move_to_stage() {
    local WIDTH HEIGHT x y
    eval "$(xdotool getwindowgeometry --shell "$window")"
    read -r x y < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" -v y="$2" 'BEGIN {
        s = w / 750 < h / 500 ? w / 750 : h / 500
        printf "%d %d\n", (w - 750 * s) / 2 + (x + 0.5) * s, (h - 500 * s) / 2 + (y + 0.5) * s }')
    xdotool mousemove --window "$window" "$x" "$y"
}

click_stage() {
    move_to_stage "$1" "$2"
    xdotool sleep 0.1 click 1
}

# Says whether the game's window has the focus.
focused() {
    [ "$(xdotool getwindowfocus)" = "$window" ]
}

# Twice the stage's size, with a bar of 50 pixels on either side. The other window has the focus at first, and
# the click on start that brings the game's back acts. F11 fills the screen on the hero's screen, and Alt+Enter
# gives the window back in the battle: the clicks in between find their controls all the same. The battle
# pauses as the other window takes the focus, and one click on resume goes on with it. Then, with the pointer at
# rest near the left edge of the field, F11 again: on the whole screen, at the same place on it, the pointer
# would be in the scroll zone, but it keeps to its point of the game, and the field stays where the next click
# expects it.
xdotool windowmove "$window" 0 0 windowsize "$window" 1600 1000
expect_size 1600 1000 "at first"
xdotool windowactivate --sync "$other"
for i in "${!controls[@]}"; do
    sleep $((${controls[i]#*:} + 2))
    if [ "$i" = 0 ]; then
        ! focused || fail "the game's window took the focus back by itself"
    elif [ "$i" = 2 ]; then
        xdotool key F11
        expect_size "$screen_width" "$screen_height" "after F11"
    elif [ "$i" = 5 ]; then
        xdotool key alt+Return
        expect_size 1600 1000 "after Alt+Enter"
    elif [ "$i" = 7 ]; then
        xdotool windowactivate --sync "$other"
        sleep 2
        ! focused || fail "the game's window kept the focus"
    elif [ "$i" = 8 ]; then
        move_to_stage 36 300
        sleep 1
        xdotool key F11
        expect_size "$screen_width" "$screen_height" "after F11 again"
        sleep 3
    fi
    read -r x y <<<"${places[i]}"
    click_stage "$x" "$y"
    if [ "$i" = 0 ]; then
        sleep 0.5
        focused || fail "the click on start did not bring the game's window into focus"
    elif [ "$i" = 3 ]; then
        for _ in {1..20}; do
            grep -qs HeroType player/brondel/vrBrondel0.json && break
            sleep 0.5
        done
        grep -qs HeroType player/brondel/vrBrondel0.json || fail "the clicks from start began no battle"
    fi
done

for _ in {1..20}; do
    grep -qs sprTowerTut player/brondel/vrBrondel0.json && break
    sleep 0.5
done
grep -qs sprTowerTut player/brondel/vrBrondel0.json || fail "the clicks built no tower"

kill "$second"
status=0
wait "$second" || status=$?
second=
[ "$status" = 1 ] || fail "the second game ended with $status"

kill "$game"
wait "$game" || fail "it did not close cleanly"
game=
