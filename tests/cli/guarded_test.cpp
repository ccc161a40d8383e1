// A program's main never ends by an uncaught exception: one line and status 1 instead.

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <stdexcept>

#include "cli/guarded.h"

namespace {

TEST(Guarded, AnExceptionBecomesOneLineAndStatusOne) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing. Those that
    // only throw spell out their int result, as it would otherwise be deduced as void and not
    // convert.
    int (*body)();
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"no exception", [] { return 3; }, 3, ""},
      {"out of memory", []() -> int { throw std::bad_alloc(); }, 1, "prog: out of memory\n"},
      {"a standard exception", []() -> int { throw std::runtime_error("disk on fire"); }, 1,
       "prog: disk on fire\n"},
      {"anything else", []() -> int { throw 42; }, 1,
       "prog: an unexpected error ended the program\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    EXPECT_EQ(cli::guarded("prog", err, c.body), c.status);
    // Comparing the whole stream also shows that a body returning normally, here with 3, prints
    // nothing.
    EXPECT_EQ(err.str(), c.message);
  }
}

}  // namespace
