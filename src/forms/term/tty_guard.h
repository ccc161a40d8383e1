#pragma once
// Puts a terminal back the way the shell had it, from wherever the program leaves: signal
// handlers, std::terminate and Ctrl+Z. Process-wide, because signals are.

#include <termios.h>
#include <string>
#include <string_view>

namespace forms::tty {

// From now on the signals below restore the terminal on fd (its shellMode and leaveBytes,
// e.g. mouse tracking off, cursor on, alternate screen left) before the process goes.
// SIGINT, SIGTERM and SIGHUP only report a request to end, so that the program can keep what
// is unsaved and end by itself; a second SIGINT or SIGTERM while one waits ends the process
// at once, restoring first, unless a save or the recovery copy is under way (EndWait). The crash
// signals restore and take their default action; SIGTSTP stops the process after restoring and
// reports the resume; SIGWINCH only reports a resize.
void arm(int fd, const termios* shellMode, bool handleSignals);
// The bytes that undo the program's terminal modes, once they are known.
void setLeave(const std::string& leaveBytes);
// Puts the previous signal handlers back; the terminal itself is the caller's to restore.
void disarm();

// Writes every byte, going on after an interrupted write (async-signal-safe).
void writeAll(int fd, std::string_view bytes);

// Writes the leave bytes and the shell mode now, once (async-signal-safe).
void restoreNow();
// Stops the process the way Ctrl+Z would (restoring first); returns once it is continued.
void suspend();

// Flags set by the handlers; each read clears it.
bool takeResized();
bool takeResumed();
// The signal of a request to end, once; 0 when there is none (or it was taken already).
int takeEndRequest();
// Becomes readable when a handler set a flag, so that a poll() wakes up; drain() empties it.
int wakeFd();
void drain();

}  // namespace forms::tty
