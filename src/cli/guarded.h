#pragma once
// Every program's main runs inside guarded(), so that nothing ends it by an uncaught exception
// (which aborts with a core dump and no word of why): one line on stderr and status 1 instead.

#include <exception>
#include <new>
#include <ostream>
#include <string_view>

namespace cli {

inline constexpr int kFailure = 1;

// Writes "<program>: <what>" for the exception in flight; the caller is in its catch block.
void reportException(std::string_view program, std::ostream& err);

// Calls body() and returns its status, or reports an exception escaping it and returns
// kFailure.
template <class Body>
int guarded(std::string_view program, std::ostream& err, Body&& body) {
  try {
    return body();
  } catch (...) {
    reportException(program, err);
    return kFailure;
  }
}

}  // namespace cli
