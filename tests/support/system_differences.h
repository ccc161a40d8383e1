#pragma once
// What the tests meet differently on POSIX and on Windows: the signal of a closed terminal and
// the variable that names the user's state directory (set here for a test's time).

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testing_support {

// A terminal that goes away: SIGHUP on POSIX; Windows has no hang-up, and its console's
// Ctrl+Break ends the program the same way.
#ifdef SIGHUP
inline constexpr int kHangUpSignal = SIGHUP;
#else
inline constexpr int kHangUpSignal = SIGBREAK;
#endif

// Where the user's state lives unless the variable is set otherwise.
#ifdef _WIN32
inline constexpr const char* kStateRootVariable = "LOCALAPPDATA";
#else
inline constexpr const char* kStateRootVariable = "XDG_STATE_HOME";
#endif

// An environment variable with a value of the test's for as long as this lives.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    set(value.c_str());
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() { set(previous_ ? previous_->c_str() : nullptr); }

 private:
  void set(const char* value) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value ? value : "");  // "" removes it there
#else
    if (value) {
      setenv(name_.c_str(), value, 1);
    } else {
      unsetenv(name_.c_str());
    }
#endif
  }

  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace testing_support
