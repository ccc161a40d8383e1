// Control bytes that come from outside (a path's ESC or BEL) reach no terminal as such.

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/escaped_output.h"

namespace {

std::string escaped(const std::string& text) {
  std::stringbuf target;
  cli::ControlEscapingBuffer buffer(&target);
  std::ostream out(&buffer);
  out << text;
  // One byte at a time goes the other way through the buffer.
  for (const char c : text) out.put(c);
  out.flush();
  return target.str();
}

TEST(EscapedOutput, ControlBytesButLineEndsAndTabsArePrintedAsHex) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain text", "OBPZ: unit 1\n", "OBPZ: unit 1\n"},
      {"a tab and UTF-8", "a\tÄ€\n", "a\tÄ€\n"},
      {"a title escape",
       "evil\x1B]0;PWNED\x07"
       "dir",
       "evil\\x1B]0;PWNED\\x07dir"},
      {"a carriage return, DEL and NUL",
       std::string("a\rb\x7F"
                   "c\0d",
                   7),
       "a\\x0Db\\x7Fc\\x00d"},
      {"a control byte at each end",
       "\x1B"
       "x\x1F",
       "\\x1Bx\\x1F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(escaped(c.in), c.out + c.out);
  }
}

TEST(EscapedOutput, TheStandardStreamsAreFilteredWhileItLives) {
  std::stringbuf target;
  std::streambuf* const original = std::cerr.rdbuf(&target);
  {
    const cli::EscapedStandardOutput filtered;
    std::cerr << "x\x1B[2J\n";
  }
  std::cerr << "\x1B";
  std::cerr.rdbuf(original);
  EXPECT_EQ(target.str(), "x\\x1B[2J\n\x1B");
}

}  // namespace
