#include "support/frame_session.h"

#include <stdexcept>
#include <string>

#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace testing_support {

const std::vector<FrameStep>& frameSession() {
  static const std::vector<FrameStep> steps = {
      {"start-up to the first frame", "", "OPEN ORDER OF BATTLE", 1},
      // The dialog is taken down in one frame, the unit editor drawn in the next.
      {"Enter to the unit editor", "\r", "Editing:", 2},
      {"Down key in the unit list", "\x1b[B", nullptr, 1},
      {"wheel scroll in the unit list", "\x1b[<65;60;10M", nullptr, 1},
      // Only the press moves the caret; the release draws nothing.
      {"click behind the cost", "\x1b[<0;33;6M\x1b[<0;33;6m", nullptr, 1},
      // The first edit also marks the help line " (modified)"; the edit measured is the next.
      {"first edit, marking the file modified", "\x7f", "(modified)", 1},
      {"one-character edit", "\x7f", nullptr, 1},
  };
  return steps;
}

std::vector<PtyProgram::Writes> runFrameSession(const std::filesystem::path& program,
                                                const std::filesystem::path& writeCounter) {
  TempDir dir;
  writeSampleSet(dir.path());
  PtyProgram varnek(program, dir.path(), writeCounter);
  std::vector<PtyProgram::Writes> writes;
  for (const FrameStep& step : frameSession()) {
    varnek.send(step.keys);
    if (!varnek.settle(step.shows ? step.shows : "")) {
      throw std::runtime_error(std::string("no frame for: ") + step.what);
    }
    writes.push_back(varnek.takeWrites());
  }
  return writes;
}

}  // namespace testing_support
