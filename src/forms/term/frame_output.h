#pragma once
// A frame handed to the terminal in one write(2). Curses flushes its own buffer many times in
// one update (at every cursor move), and over a slow link each of those writes can show on its
// own. While a frame is drawn, curses' descriptor points at a file in memory instead of the
// terminal; the bytes collected there, after any of the program's own held bytes, then go out
// together.

#include <string>
#include <string_view>

namespace forms {

class FrameOutput {
 public:
  // cursesFd: curses' own descriptor for the terminal, a duplicate of terminalFd.
  FrameOutput(int cursesFd, int terminalFd);
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  // While a Hold lives, what curses writes is kept. Nothing that changes the terminal's modes
  // may run then: those calls go to the same descriptor.
  class Hold {
   public:
    explicit Hold(FrameOutput& output);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    FrameOutput& output_;
    bool held_;
  };

  // Bytes of the program's own (modes, requests) that go out at the next send().
  void add(std::string_view bytes);
  // Everything kept, in one write (none when nothing is kept).
  void send();

 private:
  void collect();

  int cursesFd_;
  int terminalFd_;
  int memory_;  // -1 where there is no memory file: curses then writes as it would
  std::string kept_;
};

}  // namespace forms
