#include "forms/term/tones.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace forms {

namespace {
// The PC's programmable interval timer, which drives the speaker.
constexpr long kTimerHz = 1193182;
}  // namespace

int toneMilliseconds(float ticks) {
  if (!(ticks > 0.0f)) return 0;
  double ms = static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond) * 1000.0;
  return std::max(1, static_cast<int>(std::lround(std::min(ms, 60000.0))));
}

int toneDivisor(int hz) {
  if (hz < 19 || hz > kTimerHz) return 0;  // below 19 Hz the divisor leaves 16 bits
  return static_cast<int>((kTimerHz + hz / 2) / hz);
}

bool ConsoleTones::isConsole(int fd) {
  char type = 0;
  return fd >= 0 && ioctl(fd, KDGKBTYPE, &type) == 0;
}

void ConsoleTones::tone(int hz, float ticks) {
  int ms = toneMilliseconds(ticks);
  int divisor = toneDivisor(hz);
  if (ms == 0) return;
  if (divisor != 0) {
    // The kernel ends the tone itself after ms, even if the program dies meanwhile.
    unsigned long arg = (static_cast<unsigned long>(std::min(ms, 0xFFFF)) << 16) |
                        static_cast<unsigned long>(divisor);
    ioctl(fd_, KDMKTONE, arg);
  }
  timespec wait{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

std::unique_ptr<ToneSink> makeToneSink(Terminal& terminal, int ttyFd) {
  if (ConsoleTones::isConsole(ttyFd)) return std::make_unique<ConsoleTones>(ttyFd);
  return std::make_unique<BellTones>(terminal);
}

}  // namespace forms
