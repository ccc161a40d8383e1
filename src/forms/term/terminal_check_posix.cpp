#include "forms/term/terminal_check.h"

#include <cstdlib>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace forms {

std::string whyTerminalUnusable(const char* termType, int fd) {
  const char* type = termType != nullptr ? termType : std::getenv("TERM");
  const std::string named = "(TERM=" + std::string(type != nullptr ? type : "") + ")";
  // Reading the entry writes nothing; the entry read is let go again, so the terminal proper
  // reads its own.
  int status = 0;
  if (setupterm(type, fd, &status) != OK) {
    // 1: a hard-copy terminal; 0: no such entry.
    return status == 1 ? "the terminal cannot place the cursor " + named
                       : "the terminal type is unknown " + named;
  }
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool placesCursor = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return placesCursor ? "" : "the terminal cannot place the cursor " + named;
}

}  // namespace forms
