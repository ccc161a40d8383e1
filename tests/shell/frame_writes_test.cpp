// The real program on a pseudo-terminal, its writes to the terminal counted: each frame it
// draws arrives in at most two writes, and a one-character edit sends a small part of what a
// full frame does.

#include <gtest/gtest.h>

#include "support/frame_session.h"

using namespace testing_support;

TEST(FrameWrites, EachFrameInAtMostTwoWritesAndAnEditIsSmall) {
  const std::vector<PtyProgram::Writes> writes =
      runFrameSession(VARNEK_PROGRAM, VARNEK_WRITE_COUNTER);
  const std::vector<FrameStep>& steps = frameSession();
  ASSERT_EQ(writes.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_GE(writes[i].calls, steps[i].frames) << steps[i].what;
    EXPECT_LE(writes[i].calls, 2 * steps[i].frames) << steps[i].what;
  }
  const long fullFrame = writes.front().bytes, edit = writes.back().bytes;
  EXPECT_GT(edit, 0);
  EXPECT_LT(edit * 50, fullFrame) << edit << " bytes for the edit, " << fullFrame << " in all";
}
