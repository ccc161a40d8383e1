#pragma once
// The session the frame measurements take through the real program on a pseudo-terminal:
// start-up, opening a file in the unit editor, a key and a wheel scroll in its unit list, and
// a one-character edit, with the writes each step made to the terminal.

#include <filesystem>
#include <vector>

#include "support/pty_program.h"

namespace testing_support {

struct FrameStep {
  const char* what;
  const char* keys;   // what the user sends (mouse rows and columns 1-based, as reported)
  const char* shows;  // text the step's frame draws, or nullptr
  int frames;         // frames the program draws for it
};

// Start-up, then Enter on a file, Down and a wheel notch in the unit list, a click behind the
// cost and a Backspace there.
const std::vector<FrameStep>& frameSession();

// Runs frameSession() in program on a fresh sample set, then ends it; the writes of each step.
// Throws when a step draws nothing in time.
std::vector<PtyProgram::Writes> runFrameSession(const std::filesystem::path& program,
                                                const std::filesystem::path& writeCounter);

}  // namespace testing_support
