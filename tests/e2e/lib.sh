# Shared helpers for the tmux end-to-end tests. Source it; every test runs its program in a
# private tmux server at 80 x 50 in a fresh temporary directory.
#
# The tests run side by side on a loaded machine (ctest -j$(nproc)), where a program may take
# a second to answer a key. So, in every test:
# - Every check waits for a positive sign: wait_for TEXT, wait_until CONDITION, wait_file.
#   A check that something is not there (expect_absent, wait_gone) comes only after a sign that
#   the program has handled what was sent before it: the screen that input leads to
#   (wait_for), wait_handled (the Help box opened and closed after it), or keys_read.
# - No fixed sleep: no `sleep` or `settle` before looking; poll with a bound instead.
# - No pipeline ends in `grep -q`: under pipefail the writer dies of SIGPIPE when grep exits at
#   its first match, and the check fails, or passes wrongly. Read the screen once
#   (screen_has, expect_shown, expect_line) or grep a file.
set -euo pipefail

: "${VARNEK_BUILD:?set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"

E2E_DIR=$(mktemp -d)
E2E_SOCKET="varnek-e2e-$$"

# end_session: ends the tmux server and waits until the programs it ran have ended (a program
# with unsaved changes writes its recovery copy on the hang-up first), so that nothing of it
# still writes into the test's directory.
end_session() {
  local pane pids=() i alive p
  while read -r pane; do
    for p in $(pgrep -P "$pane" || true); do pids+=("$p"); done
  done < <(tmux -L "$E2E_SOCKET" list-panes -a -F '#{pane_pid}' 2>/dev/null || true)
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  for ((i = 0; i < 600; i++)); do
    alive=0
    for p in "${pids[@]}"; do
      # A zombie has ended: only its parent's reaping is left.
      [[ -e /proc/$p && $(awk '{ print $3 }' "/proc/$p/stat" 2>/dev/null) != Z ]] && alive=1
    done
    ((alive)) || return 0
    sleep 0.05
  done
  echo "e2e: the program of the session did not end within 30 s" >&2
  return 1
}
cleanup_e2e() {
  end_session || true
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

# start_in DIR CMD...: runs CMD in DIR inside a detached 80 x 50 session. A recovery copy that
# finds no room beside the files goes into the test's own state directory, never the user's.
start_in() {
  local dir=$1
  shift
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s e2e -x 80 -y 50 -c "$dir" \
    "export TERM=xterm-256color ESCDELAY=25 XDG_STATE_HOME=$E2E_DIR/.state; $* ; echo '[exited]'; sleep 600"
  tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
  tmux -L "$E2E_SOCKET" set-option -g remain-on-exit on >/dev/null
}

# restart_in DIR CMD...: ends the running session and its program, and starts CMD in a fresh
# one, on a server of its own, so that the old server's exit cannot race the new start.
E2E_RUN=0
restart_in() {
  end_session || fail "the previous program did not end"
  E2E_RUN=$((E2E_RUN + 1))
  E2E_SOCKET="varnek-e2e-$$-$E2E_RUN"
  start_in "$@"
}

screen_text() { tmux -L "$E2E_SOCKET" capture-pane -p -t e2e; }

# screen_has TEXT: whether the screen shows TEXT now (status 2: the screen could not be read).
screen_has() {
  local screen
  screen=$(screen_text) || return 2
  [[ $screen == *"$1"* ]]
}
# screen_has_line LINE: whether one whole line of the screen is LINE.
screen_has_line() {
  local screen
  screen=$(screen_text) || return 2
  grep -qxF -- "$1" <<<"$screen"
}
# screen_matches REGEX: whether a line of the screen matches the extended REGEX.
screen_matches() {
  local screen
  screen=$(screen_text) || return 2
  grep -qE -- "$1" <<<"$screen"
}

# expect_shown TEXT WHY, expect_line LINE WHY: fail with WHY unless the screen shows it now.
expect_shown() { screen_has "$1" || fail "$2"; }
expect_line() { screen_has_line "$1" || fail "$2"; }
# expect_absent TEXT WHY: fail with WHY if the screen shows TEXT (or cannot be read). Only
# after a positive sign: see the top of this file.
expect_absent() {
  local status=0
  screen_has "$1" || status=$?
  ((status == 1)) || fail "$2"
}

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

# wait_until WHAT CMD...: runs CMD until it succeeds, 10 s at most; else fails, naming WHAT.
wait_until() {
  local what=$1 i
  shift
  for ((i = 0; i < 200; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  fail "never: $what"
}

# wait_for TEXT [SECONDS]: waits until the screen shows TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    screen_has "$text" && return 0
    sleep 0.05
  done
  fail "screen never showed: $text"
}

# wait_gone TEXT [SECONDS]: waits until the screen no longer shows TEXT.
wait_gone() {
  local text=$1 limit=${2:-10} i status
  for ((i = 0; i < limit * 20; i++)); do
    status=0
    screen_has "$text" || status=$?
    ((status == 1)) && return 0
    sleep 0.05
  done
  fail "screen kept showing: $text"
}

# wait_file FILE: waits until FILE exists and is not empty.
wait_file() { wait_until "$1 written" test -s "$1"; }

# wait_handled: once this returns, the program has handled every key sent before: the window's
# Help box (F1), which comes after them in the input, was shown and is closed again. For a
# window with nothing else open over it.
wait_handled() {
  keys F1
  wait_for "┌ Every window ─"
  keys Escape
  wait_gone "┌ Every window ─"
}

# program_reads: how many bytes the program has read so far (its terminal input, at rest).
program_reads() { awk '$1 == "rchar:" { print $2 }' "/proc/$(program_pid)/io"; }
# keys_read K...: sends the keys and waits until the program has read them, where no screen
# can show it (a notice that stays as it is).
keys_read() {
  local before
  before=$(program_reads)
  keys "$@"
  wait_until "the program read the keys $*" read_more_than "$before"
}
read_more_than() { (($(program_reads) > $1)); }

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
