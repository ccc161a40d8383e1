# Shared helpers for the tmux end-to-end tests. Source it; every test runs its program in a
# private tmux server at 80 x 50 in a fresh temporary directory.
set -euo pipefail

: "${VARNEK_BUILD:?set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"

E2E_DIR=$(mktemp -d)
E2E_SOCKET="varnek-e2e-$$"
cleanup_e2e() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  # A program told of the hang-up may still be writing its recovery copy there.
  local i
  for ((i = 0; i < 50; i++)); do
    rm -rf "$E2E_DIR" 2>/dev/null && return 0
    sleep 0.1
  done
  rm -rf "$E2E_DIR"
}
trap cleanup_e2e EXIT

# The five OB files of a set, in the order the open dialog lists them.
OB_FILES=(OBBR OBJA OBMA OBPZ OBUS)

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  screen_text >&2 || true
  exit 1
}

# start_in DIR CMD...: runs CMD in DIR inside a detached 80 x 50 session.
start_in() {
  local dir=$1
  shift
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s e2e -x 80 -y 50 -c "$dir" \
    "env TERM=xterm-256color ESCDELAY=25 $* ; echo '[exited]'; sleep 600"
  tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
  tmux -L "$E2E_SOCKET" set-option -g remain-on-exit on >/dev/null
}

# restart_in DIR CMD...: ends the running session and starts CMD in a fresh one, on a server of
# its own, so that the old server's exit cannot race the new start.
E2E_RUN=0
restart_in() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  E2E_RUN=$((E2E_RUN + 1))
  E2E_SOCKET="varnek-e2e-$$-$E2E_RUN"
  start_in "$@"
}

screen_text() { tmux -L "$E2E_SOCKET" capture-pane -p -t e2e; }

# keys K...: tmux key names (Enter, Tab, M-s, F10, Down, ...).
keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }
# type_text TEXT: literal characters.
type_text() { tmux -L "$E2E_SOCKET" send-keys -t e2e -l "$1"; }

# paste_text TEXT: TEXT pasted as from the terminal's clipboard, bracketed where the program
# asked for bracketed paste (line ends go as Enter, as a terminal sends them).
paste_text() {
  tmux -L "$E2E_SOCKET" set-buffer -b e2e -- "$1"
  tmux -L "$E2E_SOCKET" paste-buffer -p -d -b e2e -t e2e
}

# mouse ACTION ROW COL: an SGR mouse report (0-based row and column), ACTION press|release|move.
mouse() {
  local action=$1 row=$(($2 + 1)) col=$(($3 + 1)) seq
  case $action in
    press) seq=$'\e[<0;'"$col;$row"M ;;
    release) seq=$'\e[<0;'"$col;$row"m ;;
    move) seq=$'\e[<35;'"$col;$row"M ;;
    *) fail "unknown mouse action $action" ;;
  esac
  tmux -L "$E2E_SOCKET" send-keys -t e2e -l "$seq"
}
click() { mouse press "$1" "$2"; mouse release "$1" "$2"; }

# program_pid: the process id of the program the session runs (the pane shell's one child).
program_pid() {
  local pane
  pane=$(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')
  pgrep -P "$pane" | head -1
}

resize_pane() { tmux -L "$E2E_SOCKET" resize-window -t e2e -x "$1" -y "$2"; }

# wait_for TEXT [SECONDS]: waits until the screen shows TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "screen never showed: $text"
}

# wait_gone TEXT [SECONDS]: waits until the screen no longer shows TEXT.
wait_gone() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen_text | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  fail "screen kept showing: $text"
}

# settle: gives the program a moment to draw after input that shows no new text.
settle() { sleep "${1:-0.3}"; }

# sample_set DIR: writes the sample set of the five OB files into DIR.
sample_set() { "$VARNEK_BUILD/tools/varnek-sample" "$1" >/dev/null; }

# open_obpz_from_dialog DIR: in the open dialog showing DIR, moves from OBBR down to OBPZ, opens
# it and waits for the unit editor.
open_obpz_from_dialog() {
  wait_for "$1/OBBR"
  keys Down Down Down
  wait_for "$1/OBPZ"
  keys Enter
  wait_for "Editing: $1/OBPZ"
}

# The unit editor's Cost box on the screen: its row and the column of its last cell.
COST_ROW=5 COST_END=32

# change_cost TEXT: the shown unit's cost becomes TEXT, stored as it is typed.
change_cost() {
  click $COST_ROW $COST_END
  keys BSpace BSpace BSpace
  type_text "$1"
  wait_for "Cost:        $1 "
}
