/*
 * Starts a program on a pseudo-terminal and follows it through two channels: the output read from
 * the master side, and a log file of write sizes that the preloaded counter keeps. A caller sends
 * keys, calls settle until the program is quiet, then takes the writes. taken_ marks how many log
 * entries were already counted, so settle waits for entries past it. Waiting, for quiet or for
 * exit, also reads the output, since a program whose terminal buffer is full would block.
 */
#include "support/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {

// A steady clock, so that a change of the system time does not move a deadline.
long nowMs() {
  using namespace std::chrono;
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

PtyProgram::PtyProgram(const std::filesystem::path& program, const std::filesystem::path& workDir,
                       const std::filesystem::path& writeCounter)
    : log_(logDir_ / "writes") {
  // The child changes directory before it starts the program.
  const std::string programPath = std::filesystem::absolute(program).string();
  const std::string counterPath = std::filesystem::absolute(writeCounter).string();
  winsize ws{};
  ws.ws_row = 50;
  ws.ws_col = 80;
  child_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  // This branch runs in the child only; _exit leaves without running the exit handlers or flushing
  // the buffers copied from the parent.
  if (child_ == 0) {
    if (chdir(workDir.c_str()) != 0) _exit(126);
    unsetenv("LINES");
    unsetenv("COLUMNS");
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("ESCDELAY", "25", 1);
    setenv("LD_PRELOAD", counterPath.c_str(), 1);
    setenv("VARNEK_WRITE_LOG", log_.c_str(), 1);
    // A sanitized build wants its runtime first; the counter goes before it here.
    std::string asan = "verify_asan_link_order=0";
    if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
    setenv("ASAN_OPTIONS", asan.c_str(), 1);
    execl(programPath.c_str(), programPath.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  // A zero timeout polls once, which reaps a child that has already ended.
  if (child_ > 0 && !waitExit(0)) {
    kill(child_, SIGTERM);  // the program puts the terminal back and ends
    if (!waitExit(2000)) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }
  if (master_ >= 0) ::close(master_);
}

void PtyProgram::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n <= 0) throw std::runtime_error("cannot write to the pseudo-terminal");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool PtyProgram::readSome(int waitMs) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return false;
  char buf[16384];
  ssize_t n = ::read(master_, buf, sizeof buf);
  if (n <= 0) return false;  // the program has gone
  output_.append(buf, static_cast<std::size_t>(n));
  return true;
}

std::vector<long> PtyProgram::loggedWrites() const {
  std::vector<long> sizes;
  std::ifstream in(log_);
  long n = 0;
  while (in >> n) sizes.push_back(n);
  return sizes;
}

bool PtyProgram::settle(std::string_view text, int quietMs, int timeoutMs) {
  const long deadline = nowMs() + timeoutMs;
  // Only output that arrives after this call can match; text drawn earlier does not count.
  const std::size_t searchFrom = output_.size();
  auto seen = [&] { return text.empty() || output_.find(text, searchFrom) != std::string::npos; };
  while (loggedWrites().size() <= taken_ || !seen()) {
    if (nowMs() > deadline) return false;
    readSome(20);
  }
  std::size_t calls = loggedWrites().size();
  for (;;) {
    if (nowMs() > deadline) return false;
    if (readSome(quietMs)) continue;
    // Quiet on the terminal is not enough: a log entry that came in meanwhile starts another quiet
    // wait.
    const std::size_t now = loggedWrites().size();
    if (now == calls) return true;
    calls = now;
  }
}

PtyProgram::Writes PtyProgram::takeWrites() {
  const std::vector<long> sizes = loggedWrites();
  Writes w;
  for (std::size_t i = taken_; i < sizes.size(); ++i) {
    ++w.calls;
    w.bytes += sizes[i];
  }
  taken_ = sizes.size();
  return w;
}

bool PtyProgram::waitExit(int timeoutMs) {
  const long deadline = nowMs() + timeoutMs;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(child_, &status, WNOHANG);
    // An error from waitpid also counts as ended; child_ becomes -1 so that the destructor does
    // not signal the old pid.
    if (r == child_ || r < 0) {
      child_ = -1;
      return true;
    }
    if (nowMs() >= deadline) return false;
    readSome(20);
  }
}

}  // namespace testing_support
