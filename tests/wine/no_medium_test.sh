#!/usr/bin/env bash
# A drive with no medium (an empty CD drive) in the open dialog's drive list of the Windows
# build: in a copy of the tests' Wine prefix, drive D: is made a CD drive with nothing in it, and
# the open dialog's test of such a drive runs there (it is skipped where no such drive is named).
source "$(dirname "$0")/tools_lib.sh"
cleanup() {
  WINEPREFIX="$WORK/wine" wineserver -k 2>/dev/null || true
  cleanup_work
}
trap cleanup EXIT
run cmd /c exit </dev/null >/dev/null 2>&1  # the shared prefix, made if it is not there yet
# The copy leaves out what the tests running beside this one make and remove in the meantime:
# the users' temporary files. Their Temp directories are made anew, empty, rather than copied:
# tar fails on a directory whose entries change while it reads it.
mkdir "$WORK/wine"
temp_dirs=(-path './drive_c/users/*/Temp' -prune)
(cd "$WINEPREFIX" && find . "${temp_dirs[@]}" -o -print | tar --no-recursion -T - -cf -) |
  tar -C "$WORK/wine" -xf -
(cd "$WINEPREFIX" && find . "${temp_dirs[@]}" -print0) | (cd "$WORK/wine" && xargs -0r mkdir -p)
export WINEPREFIX="$WORK/wine"
ln -s "$WORK/no-medium" "$WINEPREFIX/dosdevices/d:"
run reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f </dev/null >/dev/null 2>&1
out=$(VARNEK_DRIVE_WITHOUT_MEDIUM=D:/ run "$VARNEK_BUILD/tests/test_shell.exe" \
  --gtest_filter=OpenBoxTest.ADriveWithoutAMediumIsRefusedWithOneBeep 2>&1 | tr -d '\r') ||
  fail "the test failed:
$out"
[[ $out == *"[  PASSED  ] 1 test."* && $out != *SKIPPED* ]] || fail "the test did not run:
$out"
echo "a drive without a medium: ok"
