#!/usr/bin/env bash
# The command line of every program: --help and --version, wrong arguments (one line, the usage
# line, status 2, the terminal left alone), and varnek started on a directory or an OB file.
source "$(dirname "$0")/lib.sh"

version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$VARNEK_BUILD/generated/varnek/version.h")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no version in the generated header"

declare -A binary=(
  [varnek]="$VARNEK_BUILD/src/varnek"
  [varnek-sample]="$VARNEK_BUILD/tools/varnek-sample"
  [varnek-gallery]="$VARNEK_BUILD/tools/varnek-gallery"
  [varnek-ob]="$VARNEK_BUILD/tools/varnek-ob"
)
out="$E2E_DIR/out" err="$E2E_DIR/err"

# expect STATUS NAME ARGS...: runs a program with its output in files, checks its status.
expect() {
  local want=$1 name=$2 got=0
  shift 2
  "${binary[$name]}" "$@" >"$out" 2>"$err" </dev/null || got=$?
  [[ $got -eq $want ]] || fail "$name $*: status $got, not $want; stderr: $(cat "$err")"
}

for name in "${!binary[@]}"; do
  expect 0 "$name" --version
  [[ $(head -n 1 "$out") == "$name $version" ]] || fail "$name --version printed: $(cat "$out")"
  grep -Fx "Copyright (c) the varnek authors" "$out" >/dev/null &&
    grep -F "MIT License" "$out" >/dev/null || fail "$name --version names no licence: $(cat "$out")"
  [[ -s $err ]] && fail "$name --version wrote to stderr"
  expect 0 "$name" --help
  grep -q "^Usage: $name " "$out" || fail "$name --help has no usage line"
  grep -Eq "man $name\$|$name\(1\)" "$out" || fail "$name --help does not say where the manual is"
  [[ -s $err ]] && fail "$name --help wrote to stderr"
  # The help is read on the editor's own 80-column terminal.
  wide=$(awk 'length > 80' "$out")
  [[ -n $wide ]] && fail "$name --help has lines wider than 80 columns: $wide"
  # varnek-sample would first miss its DIR, varnek-ob its subcommand.
  operand=()
  [[ $name == varnek-sample ]] && operand=("$E2E_DIR/unused")
  [[ $name == varnek-ob ]] && operand=(dump "$E2E_DIR/unused")
  expect 2 "$name" --no-such-option "${operand[@]}"
  [[ $(wc -l <"$err") -eq 2 ]] || fail "$name: a wrong option gave not two lines: $(cat "$err")"
  [[ $(head -1 "$err") == "$name: The following argument was not expected: --no-such-option" ]] ||
    fail "$name: wrong option line: $(head -1 "$err")"
  [[ $(tail -1 "$err") == "Usage: $name "* ]] || fail "$name: no usage line after the error"
  [[ -s $out ]] && fail "$name wrote to stdout after a wrong option"
done

for sub in dump export import diff; do
  expect 0 varnek-ob "$sub" --help
  wide=$(awk 'length > 80' "$out")
  [[ -n $wide ]] && fail "varnek-ob $sub --help has lines wider than 80 columns: $wide"
done

OB="$E2E_DIR/ob"
"${binary[varnek-sample]}" "$OB" >/dev/null
touch "$OB/notes.txt"
expect 2 varnek "$OB/notes.txt"
[[ $(head -1 "$err") == "varnek: $OB/notes.txt: not an OB file"* ]] || fail "notes.txt: $(cat "$err")"
expect 2 varnek "$E2E_DIR/nowhere"
[[ $(head -1 "$err") == "varnek: $E2E_DIR/nowhere: No such file or directory" ]] ||
  fail "missing path: $(cat "$err")"
expect 2 varnek-sample
[[ $(head -1 "$err") == "varnek-sample: DIR is required" ]] || fail "sample: $(cat "$err")"

# On a real terminal a refused argument leaves the screen as it was: no curses set-up, no
# cleared screen, just the two lines.
start_in "$E2E_DIR" "echo before; ${binary[varnek]} $E2E_DIR/nowhere; echo status=\$?"
wait_for "status=2"
screen=$(screen_text | grep .)
expected="before
varnek: $E2E_DIR/nowhere: No such file or directory
Usage: varnek [OPTIONS] [PATH]
status=2
[exited]"
[[ $screen == "$expected" ]] || fail "the terminal shows more than the refusal"

# varnek DIR: the open dialog starts in DIR, wherever varnek was started.
restart_in "$E2E_DIR" "${binary[varnek]}" "$OB"
wait_for "OPEN ORDER OF BATTLE"
wait_for "$OB/OBBR"
wait_for "British, Yugoslavian, Belgian"

# varnek FILE, relative to the working directory: the file opens at once.
restart_in "$E2E_DIR" "${binary[varnek]}" ob/OBPZ
wait_for "Editing: $OB/OBPZ"
keys M-q
wait_for "Bye!"

# A file the dialog's OK refuses: the same message, then the dialog on that directory.
rm "$OB/OBJA"
restart_in "$E2E_DIR" "${binary[varnek]}" "$OB/OBPZ"
wait_for "FILE READ ERROR!"
wait_for "Not all 5 OB files were found!."
wait_for "Missing: OBJA"
expect_shown "OPEN ORDER OF BATTLE" "the refusal is not shown over the dialog"
keys Enter
wait_gone "FILE READ ERROR!"
wait_for "$OB/OBPZ"
wait_for "German, Soviet, Rumanian, French '40"
# Without an argument, in a working directory the user may not list: the dialog still opens
# there, with nothing in its lists, as it would for a directory it cannot read later on.
LOCKED="$E2E_DIR/locked"
mkdir "$LOCKED"
chmod 0311 "$LOCKED"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  command -v setpriv >/dev/null || fail "setpriv is needed to run as a user root's rights do not cover"
  chmod o+x "$E2E_DIR"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
restart_in "$LOCKED" "${as_user[*]}" "${binary[varnek]}"
wait_for "OPEN ORDER OF BATTLE"
wait_for "locked"
expect_absent "Permission denied" "an unreadable working directory ended the program"
echo "command line e2e: ok"
