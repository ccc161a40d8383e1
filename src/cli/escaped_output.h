#pragma once
// What the programs print goes to a terminal as often as to a file, and part of it comes from
// outside: paths named on the command line or found in a directory. A control byte in such a
// path (ESC, BEL) would reach the terminal as a command of its own, so every control byte but
// the line end and the tab is printed as \xHH. The programs' own texts hold none.

#include <streambuf>

namespace cli {

// Passes what it is given on to `target`, each control byte but '\n' and '\t' as "\x1B".
class ControlEscapingBuffer : public std::streambuf {
 public:
  explicit ControlEscapingBuffer(std::streambuf* target) : target_(target) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::streambuf* target_;
};

// Puts a ControlEscapingBuffer between std::cout and std::cerr and where they wrote, for as
// long as it lives.
class EscapedStandardOutput {
 public:
  EscapedStandardOutput();
  ~EscapedStandardOutput();
  EscapedStandardOutput(const EscapedStandardOutput&) = delete;
  EscapedStandardOutput& operator=(const EscapedStandardOutput&) = delete;

 private:
  std::streambuf* const savedOut_;
  std::streambuf* const savedErr_;
  ControlEscapingBuffer out_;
  ControlEscapingBuffer err_;
};

}  // namespace cli
