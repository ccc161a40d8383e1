# Shared helpers for the tests that run varnek.exe in tmux under Wine: the tmux helpers of the
# Linux end-to-end tests (tests/e2e/lib.sh), with VARNEK_BUILD the Windows build, how its
# programs are run (programs.sh), and the Linux build (VARNEK_LINUX_BUILD) for what the same
# keys do there. Source it.
: "${VARNEK_LINUX_BUILD:?the Linux build, set by ctest}"
source "$(dirname "${BASH_SOURCE[0]}")/programs.sh"
source "$VARNEK_SOURCE/tests/e2e/lib.sh"

LINUX_VARNEK=$VARNEK_LINUX_BUILD/src/varnek
for program in "$LINUX_VARNEK" "$VARNEK_LINUX_BUILD/tools/varnek-ob"; do
  [[ -x $program ]] || fail "no $program: build the Linux programs first (scripts/test.sh)"
done

# The Windows editor as a command line for start_in: under Wine, in the pane's terminal.
WINE_VARNEK="bash $VARNEK_SOURCE/scripts/wine-run.sh $VARNEK_BUILD/src/varnek.exe"

# wine_sample_set DIR: varnek-sample.exe writes the sample set into DIR.
wine_sample_set() { run "$SAMPLE_EXE" "$(win_path "$1")" >/dev/null; }

# cursor_at COL ROW: whether the caret is at that cell (0-based).
cursor_at() {
  [[ $(tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{cursor_x},#{cursor_y}') == "$1,$2" ]]
}

# same_files A B: whether the five files of A and B are byte for byte the same.
same_files() {
  local f
  for f in "${OB_FILES[@]}"; do cmp -s "$1/$f" "$2/$f" || return 1; done
}

# open_obpz SHOWN SEPARATOR: in the open dialog of the directory shown as SHOWN, with the
# system's SEPARATOR, opens OBPZ.
open_obpz() {
  wait_for "OPEN ORDER OF BATTLE" 30
  wait_for "$1$2OBBR" 30
  keys Down Down Down
  wait_for "$1$2OBPZ"
  keys Enter
  wait_for "Editing: $1$2OBPZ"
}
