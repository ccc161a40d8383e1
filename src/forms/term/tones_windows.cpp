#include <windows.h>

#include "forms/term/tones.h"

namespace forms {

namespace {

// The PC speaker's tones through the system's own beep: exact pitch and length where the
// machine can sound them, and the pause kept where it cannot, so that two tones stay two.
class BeepTones : public ToneSink {
 public:
  void tone(int hz, float ticks) override {
    const int ms = toneMilliseconds(ticks);
    if (ms == 0) return;
    if (hz < 37 || hz > 32767 || !Beep(static_cast<DWORD>(hz), static_cast<DWORD>(ms)))
      Sleep(static_cast<DWORD>(ms));
  }
};

}  // namespace

std::unique_ptr<ToneSink> makeToneSink(Terminal&, int) {
  return std::make_unique<BeepTones>();
}

}  // namespace forms
