#!/usr/bin/env bash
# varnek-sample failing part way: one line on standard error, status 1, and nothing of its own
# left behind (no directory it made, no file of the set), while all that was there stays.
source "$(dirname "$0")/lib.sh"

SAMPLE=$VARNEK_BUILD/tools/varnek-sample
SHIM=$VARNEK_BUILD/tests/libvarnek_kill_shim.so
[[ -f $SHIM ]] || fail "no shim at $SHIM"
ROOT=$E2E_DIR/root
mkdir -p "$ROOT/existing"
echo kept >"$ROOT/existing/notes.txt"
LONG=$(printf 'x%.0s' {1..300})  # longer than any file system takes as one name
out=$E2E_DIR/out err=$E2E_DIR/err

# tree: every entry below ROOT with its size, so that a file left or taken away shows.
tree() { (cd "$ROOT" && find . -printf '%p %s\n' | LC_ALL=C sort); }
before=$(tree)

# refused WHAT REASON DIR [LAUNCH...]: varnek-sample DIR (started through LAUNCH) fails
# with one line that names DIR and ends in REASON, and the tree below ROOT is as it was.
refused() {
  local what=$1 reason=$2 dir=$3 status=0
  shift 3
  "$@" "$SAMPLE" "$dir" >"$out" 2>"$err" </dev/null || status=$?
  [[ $status -eq 1 ]] || fail "$what: status $status, not 1; stderr: $(cat "$err")"
  [[ ! -s $out ]] || fail "$what: wrote to stdout: $(cat "$out")"
  [[ $(wc -l <"$err") -eq 1 ]] || fail "$what: not one line on stderr: $(cat "$err")"
  local line
  line=$(cat "$err")
  [[ $line == "varnek-sample: $dir"*"$reason" ]] || fail "$what: said: $line"
  [[ $(tree) == "$before" ]] || fail "$what: left behind: $(diff <(echo "$before") <(tree))"
}

# A file larger than the file size limit (20 KiB) cannot be written: write fails, the signal
# of that limit is ignored so that the program sees the failure.
size_limited() { (trap '' XFSZ && ulimit -f 20 && exec "$@"); }
# The flush of the directory a new set is built in fails, as on a failing disk.
flush_failing() {
  LD_PRELOAD=$SHIM ASAN_OPTIONS=verify_asan_link_order=0 VARNEK_FAIL_DIRECTORY_FSYNC=/.set.varnek- \
    "$@"
}

refused "the set's own name is too long" "File name too long" "$ROOT/a/b/$LONG"
refused "a parent's name is too long" "File name too long" "$ROOT/a/$LONG/set"
refused "a file of a new set cannot be written" "File too large" "$ROOT/a/b/set" size_limited
refused "a file cannot be written into a directory that was there" "File too large" \
  "$ROOT/existing" size_limited
refused "the new set's directory cannot be flushed" \
  "cannot create the directory: Input/output error" "$ROOT/a/b/set" flush_failing

# And where nothing stands in the way, the same calls write the set.
"$SAMPLE" "$ROOT/a/b/set" >/dev/null
[[ -s $ROOT/a/b/set/OBPZ ]] || fail "no set written where nothing stood in the way"
echo "varnek-sample failing part way: ok"
