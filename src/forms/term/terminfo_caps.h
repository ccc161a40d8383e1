#pragma once
// The terminal's description from terminfo: what the frame encoder needs, expanded once, and
// the strings the terminal's keys send.

#include <string>

#include "forms/term/terminal_caps.h"

namespace forms::terminfo {

// Reads the description of termType (nullptr: $TERM) for the terminal on fd; false when there
// is none.
bool load(const char* termType, int fd);
// Frees the loaded description.
void unload();
// A string capability of the loaded description, or "" when it has none.
std::string string(const char* name);
// A number capability, or -1 when it has none.
int number(const char* name);
// Whether the loaded description has a boolean capability (its own or an extended one, such as
// "XT", the mark of a terminal that takes xterm's own sequences).
bool flag(const char* name);
// Everything the encoder uses, for a locale with or without UTF-8.
TerminalCaps caps(bool utf8);

}  // namespace forms::terminfo
