#!/usr/bin/env bash
# F1 on a real terminal in every window: the Help box with that window's keys, closed by Esc,
# Enter or a click, leaving the window as it was and nothing marked unsaved.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
sample_set "$OB"
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$VARNEK_BUILD/generated/varnek/version.h")

# help_shows WINDOW KEYS: the Help box is up for WINDOW, with one of its key lines.
help_shows() {
  wait_for "HELP"
  wait_for "┌ $1 ─"
  wait_for "$2"
  wait_for "┌ Every window ─"
  wait_for "varnek $version"
  wait_for "The manual: man varnek"
}

start_in "$OB" "$VARNEK_BUILD/src/varnek"
wait_for "OPEN ORDER OF BATTLE"
keys F1
help_shows "Open dialog" "Alt+O, Ok"
keys Escape
wait_gone "HELP"
wait_for "OPEN ORDER OF BATTLE"
wait_for "British, Yugoslavian, Belgian"

# Cancel: the start screen alone.
keys M-c
wait_gone "OPEN ORDER OF BATTLE"
keys F1
help_shows "Start screen" "File > Exit to DOS"
click 0 0
wait_gone "HELP"
# The menu is there as before: File > Editor opens the dialog again.
keys M-i e
wait_for "OPEN ORDER OF BATTLE"
keys Down Down Down Enter
wait_for "Editing: $OB/OBPZ"

keys F1
help_shows "Unit editor" "Alt+S, Save"
keys Escape
wait_gone "HELP"

keys M-w
wait_for "Weapon Name:"
keys F1
help_shows "Weapon editor" "Alt+C, Close"
keys Enter
wait_gone "HELP"
wait_for "Weapon Name:"
keys M-c
wait_gone "Weapon Name:"

keys M-f
wait_for "Group Name:"
keys F1
help_shows "Formation editor" "Unit 1 to Unit 10"
click 20 40
wait_gone "HELP"
wait_for "Group Name:"
keys M-c
wait_gone "Group Name:"

# Nothing was marked: Quit asks nothing.
keys M-q
wait_for "[exited]"
expect_absent "Do you wish to save first?" "the Help boxes marked a change"
[[ $(screen_text | head -1) == "Bye!" ]] || fail "no Bye! at the end"
echo "help e2e: ok"
