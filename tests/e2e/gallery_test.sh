#!/usr/bin/env bash
# The control gallery on a real terminal: keyboard, mouse, hover, menus and resizing.
source "$(dirname "$0")/lib.sh"

gallery="$VARNEK_BUILD/tools/varnek-gallery"
[ -x "$gallery" ] || fail "no gallery binary at $gallery"
touch "$E2E_DIR/OBPZ" "$E2E_DIR/notes.txt" "$E2E_DIR/.hidden"
mkdir "$E2E_DIR/maps"
touch "$E2E_DIR/maps/OBJA"

start_in "$E2E_DIR" "LC_ALL=C.UTF-8 $gallery"
wait_for "Status: ready"
# The lists show the working directory: files, not hidden ones, and subdirectories.
wait_for "│OBPZ "
wait_for "│notes.txt "
wait_until "the directory list shows maps" screen_matches "│ *maps "
wait_for "┌ Options ─"
expect_absent "hidden" "file list shows a hidden file"

# The text box has the focus: typing lands in it and its change updates the echo label.
type_text "hello"
wait_for "You typed: hello"
wait_for "Name:  hello"

# Mouse: a click on the button, then on the third entry of the colour list.
click 19 8
wait_for "Status: Button pressed 1 time"
click 12 4
wait_for "Status: Picked: Blue"

# Hovering over the label reports where the pointer is.
mouse move 5 10
wait_for "Status: Mouse over the label at 5,10"

# Alt+letter opens a menu (its disabled item is shown but cannot be chosen), Esc closes it.
keys M-f
wait_for "Locked"
# The disabled item does nothing: the menu stays open, so Right after it opens the next one.
keys l Right
wait_for "About"
expect_absent "Locked" "the File menu stayed open beside the Help menu"
keys Escape
wait_gone "About"

# F10 opens the menu bar; Enter chooses the first item.
keys F10
wait_for "Locked"
keys Enter
wait_for "Status: Open chosen"
wait_gone "Locked"

# Double click on a directory opens it and the file list follows.
click 36 40
mouse press 36 40
mouse release 36 40
wait_for "Status: Directory: $E2E_DIR/maps"
wait_for "│OBJA "

# Too small: the request to enlarge, redrawn at each resize; the forms return when it fits.
resize_pane 70 40
wait_for "The editor needs a screen of at least 80 x 50; this one is 70 x 40."
resize_pane 75 45
wait_for "this one is 75 x 45."
resize_pane 80 50
wait_for "Status: Directory: $E2E_DIR/maps"
wait_gone "The editor needs a screen"
wait_for "You typed: hello"

# Exit from the menu: the terminal is restored and the last line written.
keys M-f
wait_for "Locked"
keys x
wait_for "[exited]"
wait_for "Gallery closed."
expect_absent "Status:" "the forms were not cleared at the end"

# Without UTF-8 in the locale the frames are drawn from the terminal's line-drawing set (tmux
# keeps such cells as the set's letters, between shift-out and shift-in when it shows the
# escapes); Ctrl+C ends the program and the terminal comes back as it was.
restart_in "$E2E_DIR" "LC_ALL=C $gallery"
wait_for "Status: ready"
# line_drawn: the frame's top line is drawn from the line-drawing set.
line_drawn() {
  local escaped
  escaped=$(tmux -L "$E2E_SOCKET" capture-pane -p -e -t e2e) || return 1
  [[ $escaped == *"Options "$'\x0e'"q"* ]]
}
wait_until "a line-drawn frame without UTF-8" line_drawn
expect_absent "│" "box glyphs sent to a terminal without UTF-8"
keys C-c
wait_for "[exited]"
expect_absent "Status:" "the forms stayed on the screen after Ctrl+C"

# Under a shell with job control Ctrl+Z stops the program with the terminal restored, and
# "fg" brings it back whole.
restart_in "$E2E_DIR" "PS1='shell> ' bash --norc --noprofile -i"
wait_for "shell>"
type_text "LC_ALL=C.UTF-8 $gallery"
keys Enter
wait_for "Status: ready"
type_text "abc"
wait_for "You typed: abc"
keys C-z
wait_for "Stopped"
expect_absent "Status:" "the forms stayed on the screen while stopped"
type_text "fg"
keys Enter
wait_for "You typed: abc"
wait_for "┌ Options ─"
wait_gone "Stopped"  # the shell's lines are drawn over
keys M-f
wait_for "Locked"
keys x
wait_for "Gallery closed."
echo "gallery e2e: ok"
