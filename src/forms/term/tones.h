#pragma once
// Where the editor's beeps go: the Linux console's speaker where the program runs on a virtual
// console, the terminal bell elsewhere, and a recorder for tests.

#include <memory>
#include <vector>

#include "forms/term/terminal.h"
#include "forms/term/tone.h"

namespace forms {

// The length of a tone in milliseconds (at least 1, so that a short tone still sounds).
int toneMilliseconds(float ticks);
// The speaker timer's divisor for a frequency (0 for none: silence).
int toneDivisor(int hz);

// The speaker of a virtual console: exact frequency and length. tone() returns after the tone,
// so that two tones in a row are both heard.
class ConsoleTones : public ToneSink {
 public:
  explicit ConsoleTones(int consoleFd) : fd_(consoleFd) {}
  void tone(int hz, float ticks) override;

  // Whether fd is a virtual console that takes the tone ioctl.
  static bool isConsole(int fd);

 private:
  int fd_;
};

// One terminal bell per tone: pitch and length cannot be told apart there.
class BellTones : public ToneSink {
 public:
  explicit BellTones(Terminal& terminal) : terminal_(terminal) {}
  void tone(int, float) override { terminal_.bell(); }

 private:
  Terminal& terminal_;
};

// The console's speaker when ttyFd is a virtual console, the terminal's bell otherwise.
std::unique_ptr<ToneSink> makeToneSink(Terminal& terminal, int ttyFd);

// Keeps every tone in order, for tests.
class ToneRecorder : public ToneSink {
 public:
  struct Tone {
    int hz;
    float ticks;
    friend bool operator==(const Tone&, const Tone&) = default;
  };
  void tone(int hz, float ticks) override { tones.push_back({hz, ticks}); }
  void clear() { tones.clear(); }

  std::vector<Tone> tones;
};

}  // namespace forms
