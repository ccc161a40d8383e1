#include "forms/term/tones.h"

#include <algorithm>
#include <cmath>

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

}  // namespace forms
