#!/usr/bin/env bash
# What the program asks of the terminal: its own screen, given back at the end; no colours
# with NO_COLOR; mouse reports only where the terminal has a mouse; a scroll bar whose thumb
# shows on its track where the locale has no UTF-8.
source "$(dirname "$0")/lib.sh"

VARNEK="$VARNEK_BUILD/src/varnek"
OB="$E2E_DIR/ob"
sample_set "$OB"

pane_flag() { tmux -L "$E2E_SOCKET" display-message -p -t e2e "#{$1}"; }

# The screen before the program comes back after it, with "Bye!" below it.
start_in "$OB" "sh -c 'echo screen-before-varnek; exec $VARNEK'"
wait_for "OPEN ORDER OF BATTLE"
[[ $(pane_flag alternate_on) == 1 ]] || fail "the program does not draw on its own screen"
[[ $(pane_flag mouse_any_flag) == 1 ]] || fail "no mouse reports asked of an xterm"
keys C-c
wait_for "Bye!"
expect_line "screen-before-varnek" "the screen before the program is gone"
[[ $(screen_text | grep -A1 -x "screen-before-varnek" | tail -1) == "Bye!" ]] ||
  fail "\"Bye!\" is not on the line after the screen it found"

# NO_COLOR: no colour codes at all (tmux's capture writes 39 and 49, the terminal's own
# colours, for every cell); the focus still shows (reverse video and bold).
restart_in "$OB" "env NO_COLOR=1 $VARNEK"
open_obpz_from_dialog "$OB"
styled=$(tmux -L "$E2E_SOCKET" capture-pane -e -p -t e2e)
codes=$(grep -oE $'\e\\[[0-9;]*m' <<<"$styled" | tr -d $'\e[m' | tr ';' '\n' | sort -u)
grep -qxE '3[0-8]|4[0-8]|9[0-7]|10[0-7]' <<<"$codes" &&
  fail "colour codes with NO_COLOR: $(tr '\n' ' ' <<<"$codes")"
grep -qx 7 <<<"$codes" || fail "no reverse video with NO_COLOR"
grep -qx 1 <<<"$codes" || fail "no bold with NO_COLOR"

# TERM=vt100 has no mouse: no mouse reports asked for, and no padding shown as text.
restart_in "$OB" "env TERM=vt100 $VARNEK"
wait_for "OPEN ORDER OF BATTLE"
[[ $(pane_flag mouse_any_flag)$(pane_flag mouse_standard_flag)$(pane_flag mouse_button_flag) == 000 ]] ||
  fail "mouse reports asked of a vt100"
expect_absent '$<' "padding of the terminal description shown as text"

# LANG=C: the unit list's scroll bar (column 78 of rows 5 to 24) has its thumb apart from
# its track, between the two arrows.
restart_in "$OB" "env LANG=C LC_ALL=C $VARNEK $OB/OBPZ"
wait_for "Editing: $OB/OBPZ"
bar=$(screen_text | sed -n '5,24p' | cut -c78 | tr -d '\n')
[[ ${bar:0:1} == "^" && ${bar: -1} == "v" ]] || fail "no arrows at the ends of the scroll bar: $bar"
track=${bar:1:${#bar}-2}
thumb_count=$(tr -cd '#' <<<"$track" | wc -c)
others=$(tr -d '#' <<<"$track" | fold -w1 | sort -u | tr -d '\n')
[[ $thumb_count == 1 && ${#others} == 1 ]] || fail "thumb and track are not apart: $bar"

echo "screen modes: ok"
