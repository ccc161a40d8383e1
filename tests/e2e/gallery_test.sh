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
screen_text | grep -q "│OBPZ " || fail "file list lacks OBPZ"
screen_text | grep -q "│notes.txt " || fail "file list lacks notes.txt"
screen_text | grep -q "hidden" && fail "file list shows a hidden file"
screen_text | grep -q "│ *maps " || fail "directory list lacks maps"
screen_text | grep -q "┌ Options ─" || fail "no frame drawn with UTF-8 box lines"

# The text box has the focus: typing lands in it and its change updates the echo label.
type_text "hello"
wait_for "You typed: hello"
screen_text | grep -q "Name:  hello" || fail "typed text not shown in the box"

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
keys l
settle
screen_text | grep -q "Locked" || fail "the disabled item closed the menu"
keys Escape
wait_gone "Locked"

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
screen_text | grep -q "│OBJA " || fail "file list did not follow the directory"

# Too small: the request to enlarge, redrawn at each resize; the forms return when it fits.
resize_pane 70 40
wait_for "The editor needs a screen of at least 80 x 50; this one is 70 x 40."
resize_pane 75 45
wait_for "this one is 75 x 45."
resize_pane 80 50
wait_for "Status: Directory: $E2E_DIR/maps"
wait_gone "The editor needs a screen"
screen_text | grep -q "You typed: hello" || fail "the forms did not come back whole"

# Exit from the menu: the terminal is restored and the last line written.
keys M-f
wait_for "Locked"
keys x
wait_for "[exited]"
screen_text | grep -q "Gallery closed." || fail "no last line after the end"
screen_text | grep -q "Status:" && fail "the forms were not cleared at the end"

# Without UTF-8 in the locale the frames are drawn from the terminal's line-drawing set (tmux
# keeps such cells as the set's letters, between shift-out and shift-in when it shows the
# escapes); Ctrl+C ends the program and the terminal comes back as it was.
restart_in "$E2E_DIR" "LC_ALL=C $gallery"
wait_for "Status: ready"
screen_text | grep -q "│" && fail "box glyphs sent to a terminal without UTF-8"
escaped=$(tmux -L "$E2E_SOCKET" capture-pane -p -e -t e2e)
[[ $escaped == *"Options "$'\x0e'"q"* ]] || fail "no line-drawn frame without UTF-8"
keys C-c
wait_for "[exited]"
screen_text | grep -q "Status:" && fail "the forms stayed on the screen after Ctrl+C"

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
screen_text | grep -q "Status:" && fail "the forms stayed on the screen while stopped"
type_text "fg"
keys Enter
wait_for "You typed: abc"
screen_text | grep -q "┌ Options ─" || fail "the frame was not redrawn after resuming"
screen_text | grep -q "Stopped" && fail "the shell's lines were not drawn over after resuming"
keys M-f
wait_for "Locked"
keys x
wait_for "Gallery closed."
echo "gallery e2e: ok"
