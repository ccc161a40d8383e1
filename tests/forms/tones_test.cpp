/*
 * Checks the conversion of tone lengths and frequencies to milliseconds and timer divisors, the
 * recording sink's order, and, off Windows, that a descriptor which is no console turns every tone
 * into a terminal bell.
 */
#include "forms/term/tones.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>
#endif

#include "forms/term/scripted_terminal.h"
#include "support/temp_dir.h"

using namespace forms;

TEST(Tones, LengthAndDivisor) {
  // 18.2 units make 1000 ms, so 0.25 gives 0.25 / 18.2 * 1000 = 13.7, rounded to 14.
  EXPECT_EQ(toneMilliseconds(0.25f), 14);  // the editor's beeps: 13.7 ms
  EXPECT_EQ(toneMilliseconds(18.2f), 1000);
  EXPECT_EQ(toneMilliseconds(0.001f), 1);  // never rounded away
  EXPECT_EQ(toneMilliseconds(0.0f), 0);
  EXPECT_EQ(toneMilliseconds(-1.0f), 0);
  EXPECT_EQ(toneDivisor(500), 2386);
  EXPECT_EQ(toneDivisor(1000), 1193);
  EXPECT_EQ(toneDivisor(0), 0);
  EXPECT_EQ(toneDivisor(10), 0);  // would not fit the timer
}

TEST(Tones, RecorderKeepsTheOrder) {
  ToneRecorder recorder;
  ToneSink& sink = recorder;
  sink.tone(1000, 0.25f);
  sink.tone(500, 0.25f);
  EXPECT_EQ(recorder.tones, (std::vector<ToneRecorder::Tone>{{1000, 0.25f}, {500, 0.25f}}));
}

#ifndef _WIN32  // the POSIX side: Windows sounds every tone by Beep()
TEST(Tones, OffTheConsoleEveryToneIsABell) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  testing_support::TempDir dir;
  int file = ::open((dir / "plain").c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(file, 0);
  // A pseudo-terminal, a plain file and an invalid descriptor; the terminal is new in each pass,
  // so the two bells counted belong to that descriptor alone.
  for (int fd : {slave, file, -1}) {
    ScriptedTerminal terminal;
    auto sink = makeToneSink(terminal, fd);
    EXPECT_FALSE(ConsoleTones::isConsole(fd));
    sink->tone(500, 0.25f);
    sink->tone(1000, 0.25f);
    EXPECT_EQ(terminal.bells(), 2) << "fd " << fd;
  }
  ::close(file);
  ::close(slave);
  ::close(master);
}
#endif
