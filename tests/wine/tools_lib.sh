# Shared set-up of the tests that run the Windows tools under Wine, outside a terminal: the
# programs (programs.sh), fail, and WORK, a temporary directory removed at the end. Source it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/programs.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

WORK=$(mktemp -d)
# A test that has more to end first sets its own trap, which calls this last.
cleanup_work() { rm -rf "$WORK"; }
trap cleanup_work EXIT
