#include "forms/term/tones.h"

#ifdef VARNEK_LINUX_CALLS
#include <linux/kd.h>
#include <sys/ioctl.h>
#endif
#include <algorithm>
#include <cerrno>
#include <ctime>

namespace forms {

bool ConsoleTones::isConsole(int fd) {
#ifdef VARNEK_LINUX_CALLS
  char type = 0;
  return fd >= 0 && ioctl(fd, KDGKBTYPE, &type) == 0;
#else
  // Only the Linux console has the speaker ioctl; elsewhere the terminal bell serves.
  (void)fd;
  return false;
#endif
}

void ConsoleTones::tone(int hz, float ticks) {
  int ms = toneMilliseconds(ticks);
  int divisor = toneDivisor(hz);
  if (ms == 0) return;
  if (divisor != 0) {
    // The kernel ends the tone itself after ms, even if the program dies meanwhile.
    unsigned long arg = (static_cast<unsigned long>(std::min(ms, 0xFFFF)) << 16) |
                        static_cast<unsigned long>(divisor);
#ifdef VARNEK_LINUX_CALLS
    ioctl(fd_, KDMKTONE, arg);
#else
    (void)arg;
#endif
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
