/*
 * Points curses' descriptor at a memory file while a Hold lives; send() then appends that file's
 * bytes to those from add() and writes them all to the terminal.
 */
#include "forms/term/frame_output.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "forms/term/tty_guard.h"

namespace forms {

FrameOutput::FrameOutput(int cursesFd, int terminalFd)
    : cursesFd_(cursesFd), terminalFd_(terminalFd), memory_(memfd_create("frame", MFD_CLOEXEC)) {}

FrameOutput::~FrameOutput() {
  if (memory_ >= 0) ::close(memory_);
}

FrameOutput::Hold::Hold(FrameOutput& output)
    : output_(output), held_(output.memory_ >= 0 && dup2(output.memory_, output.cursesFd_) >= 0) {}

FrameOutput::Hold::~Hold() {
  // The first dup2 closed curses' own duplicate, so terminalFd_ is the way back.
  if (held_) dup2(output_.terminalFd_, output_.cursesFd_);
}

void FrameOutput::add(std::string_view bytes) {
  kept_.append(bytes);
}

void FrameOutput::collect() {
  struct stat st {};
  if (memory_ < 0 || fstat(memory_, &st) != 0 || st.st_size <= 0) return;
  const std::size_t start = kept_.size();
  const auto size = static_cast<std::size_t>(st.st_size);
  kept_.resize(start + size);
  std::size_t got = 0;
  while (got < size) {
    // pread takes its own offset, so a short read resumes at got: 100 of 250 bytes read leaves 150
    // from offset 100.
    ssize_t n = pread(memory_, kept_.data() + start + got, size - got, static_cast<off_t>(got));
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Cuts off the zero bytes resize added beyond what was read.
  kept_.resize(start + got);
  // The memory file shares its offset with curses' descriptor while held: both start over.
  if (ftruncate(memory_, 0) == 0) lseek(memory_, 0, SEEK_SET);
}

void FrameOutput::send() {
  collect();
  if (kept_.empty()) return;
  tty::writeAll(terminalFd_, kept_);
  kept_.clear();
}

}  // namespace forms
