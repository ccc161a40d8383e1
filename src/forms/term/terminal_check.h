#pragma once
// Whether the terminal at hand can show the windows at all, asked of its terminfo entry before
// anything is written to it.

#include <string>

namespace forms {

// Empty when the terminal of type termType (nullptr: $TERM) on fd can place the cursor;
// otherwise why not, as one line ("the terminal cannot place the cursor (TERM=dumb)").
std::string whyTerminalUnusable(const char* termType, int fd);

}  // namespace forms
