# The set-up of a test script that runs programs outside a terminal: strict mode, fail, and
# WORK, a temporary directory removed at the end. Source it.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

WORK=$(mktemp -d)
# A test that has more to end first sets its own trap, which calls this last.
cleanup_work() { rm -rf "$WORK"; }
trap cleanup_work EXIT
