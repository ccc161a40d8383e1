# Shared set-up of the tests that run the Windows tools under Wine, outside a terminal: strict
# mode, fail and WORK (tests/support/script.sh) and the programs (programs.sh). Source it.
source "$(dirname "${BASH_SOURCE[0]}")/../support/script.sh"
source "$(dirname "${BASH_SOURCE[0]}")/programs.sh"
