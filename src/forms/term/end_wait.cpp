#include "forms/term/end_wait.h"

#include <csignal>

namespace forms {

namespace {
// Read by the signal handlers; changed only by the one thread that runs the program.
volatile std::sig_atomic_t waiting = 0;
}  // namespace

EndWait::EndWait() {
  waiting = waiting + 1;
}

EndWait::~EndWait() {
  waiting = waiting - 1;
}

bool endMustWait() {
  return waiting > 0;
}

}  // namespace forms
