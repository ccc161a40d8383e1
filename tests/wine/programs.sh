# How the Wine tests run the Windows build's programs: each under Wine in the tests' prefix,
# given Windows names for the files of this machine. Source it.
: "${VARNEK_BUILD:?the Windows build, set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"
: "${WINEPREFIX:?a Wine prefix (scripts/test-windows.sh makes one)}"
export WINEPREFIX WINEDEBUG=-all

SAMPLE_EXE=$VARNEK_BUILD/tools/varnek-sample.exe
OB_EXE=$VARNEK_BUILD/tools/varnek-ob.exe

# run PROGRAM ARGS...: a Windows program under Wine (the prefix is made on first use).
run() { bash "$VARNEK_SOURCE/scripts/wine-run.sh" "$@"; }
# said PROGRAM ARGS...: what it printed, without the CR of the Windows line ends.
said() { run "$@" | tr -d '\r'; }
# win_path PATH: PATH as the Windows programs take and show it (Wine's drive Z: is /).
win_path() { printf 'Z:%s' "${1//\//\\}"; }
