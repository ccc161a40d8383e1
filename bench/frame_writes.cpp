// How the real program's frames reach a real terminal: varnek on a pseudo-terminal of 80 x 50,
// every write(2) to its terminal counted, for start-up, opening the unit editor, a key and a
// wheel scroll in its unit list and a one-character edit. Prints the medians of a few runs
// beside what the same steps took before frames went out whole.
//
// frame_writes VARNEK WRITE_COUNTER [RUNS]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <vector>

#include "support/frame_session.h"

using testing_support::frameSession;
using testing_support::PtyProgram;
using testing_support::runFrameSession;

namespace {

// What this program measured, per step of frameSession(), before frames went out whole (the
// terminal as of commit 64577d8, medians of five runs): curses flushed at every cursor move.
const PtyProgram::Writes kBefore[] = {{92, 4123}, {147, 5956}, {43, 565},
                                      {39, 547},  {2, 19},     {3, 27}};

long median(std::vector<long> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s VARNEK WRITE_COUNTER [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const std::size_t steps = frameSession().size();
  if (steps != std::size(kBefore)) {
    std::fprintf(stderr, "frame_writes: the session's steps and the earlier figures differ\n");
    return 1;
  }
  std::vector<std::vector<long>> calls(steps), bytes(steps);
  try {
    for (int r = 0; r < runs; ++r) {
      const std::vector<PtyProgram::Writes> writes = runFrameSession(argv[1], argv[2]);
      for (std::size_t i = 0; i < steps; ++i) {
        calls[i].push_back(writes[i].calls);
        bytes[i].push_back(writes[i].bytes);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "frame_writes: %s\n", e.what());
    return 1;
  }
  std::printf("writes to the terminal, median of %d runs\n", runs);
  std::printf("%-30s %6s %15s %15s\n", "", "", "before", "now");
  std::printf("%-30s %6s %7s %7s %7s %7s\n", "step", "frames", "writes", "bytes", "writes",
              "bytes");
  for (std::size_t i = 0; i < steps; ++i) {
    std::printf("%-30s %6d %7d %7ld %7ld %7ld\n", frameSession()[i].what, frameSession()[i].frames,
                kBefore[i].calls, kBefore[i].bytes, median(calls[i]), median(bytes[i]));
  }
  const long fullFrame = median(bytes.front()), edit = median(bytes.back());
  std::printf("one-character edit: %.2f%% of the first, full frame\n",
              100.0 * static_cast<double>(edit) / static_cast<double>(fullFrame));
  return 0;
}
