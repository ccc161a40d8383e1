#!/usr/bin/env bash
# Started without a terminal on standard input or output, the program says so on stderr,
# writes nothing else and ends with status 1.
source "$(dirname "$0")/lib.sh"

VARNEK="$VARNEK_BUILD/src/varnek"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"

# expect_refusal CASE: the files CASE.stdout, CASE.stderr and CASE.rc left by one run.
expect_refusal() {
  local case=$1
  [[ -s "$OUT/$case.rc" ]] || fail "$case: the program did not end"
  [[ $(cat "$OUT/$case.rc") == 1 ]] || fail "$case: exit status $(cat "$OUT/$case.rc"), not 1"
  [[ $(cat "$OUT/$case.stderr") == "varnek: needs a terminal" ]] ||
    fail "$case: stderr was: $(cat -v "$OUT/$case.stderr")"
  [[ -s "$OUT/$case.stdout" ]] && fail "$case: wrote to stdout: $(cat -v "$OUT/$case.stdout")"
  return 0
}

# Output into a file, input from the terminal.
start_in "$OUT" "$VARNEK >$OUT/file-out.stdout 2>$OUT/file-out.stderr; echo \$? >$OUT/file-out.rc"
wait_file "$OUT/file-out.rc"
expect_refusal file-out

# Input from /dev/null, output to the terminal: the pane shows the one line and nothing else,
# and the terminal keeps its normal modes (echo, line editing).
restart_in "$OUT" "$VARNEK </dev/null 2>$OUT/null-in.stderr; echo \$? >$OUT/null-in.rc; stty -a >$OUT/null-in.stty"
wait_file "$OUT/null-in.rc"
expect_refusal null-in
wait_file "$OUT/null-in.stty"
grep -qw -- '-echo' "$OUT/null-in.stty" && fail "null-in: the terminal was left without echo"
grep -qw -- 'icanon' "$OUT/null-in.stty" || fail "null-in: the terminal was left raw"
wait_for "[exited]"
[[ $(screen_text | grep -v '^$') == "[exited]" ]] || fail "null-in: the program wrote to the terminal"

# Neither end a terminal: a pipe on both sides.
echo | "$VARNEK" >"$OUT/pipes.stdout" 2>"$OUT/pipes.stderr" && echo 0 >"$OUT/pipes.rc" ||
  echo $? >"$OUT/pipes.rc"
expect_refusal pipes

echo "no terminal: ok"
