#pragma once
// Work that a kill would lose halfway (a save, the recovery copy): while it runs, a second
// request to end the program waits for it like the first one. Process-wide, because signals
// are; only SIGKILL stops the program then.

namespace forms {

class EndWait {
 public:
  EndWait();
  ~EndWait();
  EndWait(const EndWait&) = delete;
  EndWait& operator=(const EndWait&) = delete;
};

// Whether such work is under way now (async-signal-safe).
bool endMustWait();

}  // namespace forms
