#include "forms/term/tty_guard.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

#include "forms/term/end_wait.h"

namespace forms::tty {

namespace {

// The pipe that wakes the loop from a signal handler: both ends non-blocking and closed on
// exec.
bool openWakePipe(int (&fds)[2]) {
#ifdef VARNEK_LINUX_CALLS
  return pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0;
#else
  if (pipe(fds) != 0) return false;
  for (int fd : fds) {
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0 ||
        fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
  }
  return true;
#endif
}

// Everything the handlers touch is plain data set up before they are installed.
struct Guard {
  int fd = -1;
  termios shell{};
  bool haveShell = false;
  std::array<char, 256> leave{};
  std::size_t leaveLen = 0;
  bool signals = false;
  int wake[2] = {-1, -1};
};
Guard guard;
std::atomic<bool> restored{true};
volatile std::sig_atomic_t resizedFlag = 0;
volatile std::sig_atomic_t resumedFlag = 0;
volatile std::sig_atomic_t endRequest = 0;  // the first request's signal, kept
volatile std::sig_atomic_t endTaken = 0;
std::terminate_handler previousTerminate = nullptr;

constexpr std::array kRequestSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array kEndSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
std::array<struct sigaction, kRequestSignals.size()> savedRequest{};
std::array<struct sigaction, kEndSignals.size()> savedEnd{};
struct sigaction savedStop {};
struct sigaction savedWinch {};

void writeLeave() {
  writeAll(guard.fd, {guard.leave.data(), guard.leaveLen});
  if (guard.haveShell) tcsetattr(guard.fd, TCSADRAIN, &guard.shell);
}

void wakeUp() {
  if (guard.wake[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t w = ::write(guard.wake[1], &b, 1);
  }
}

void onEnd(int sig) {
  restoreNow();
  std::signal(sig, SIG_DFL);
  std::raise(sig);  // delivered with the default action once this handler returns
}

void onEndRequest(int sig) {
  int savedErrno = errno;
  if (endRequest == 0) {
    endRequest = sig;
    wakeUp();
  } else if (sig != SIGHUP && !endMustWait()) {
    // Asked again while the first request waits: the program does not get round to it.
    // A hang-up is not asked again, only repeated (a shell passes its own on to its jobs).
    // During a save or the recovery copy the program is busy on purpose: ending it then
    // would lose the very work it is keeping, so the request waits with the first.
    onEnd(sig);
  }
  errno = savedErrno;
}

void onStop(int);
void installStop() {
  struct sigaction sa {};
  sa.sa_handler = onStop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
}

void onStop(int) {
  int savedErrno = errno;
  if (!restored.load()) writeLeave();
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until continued
  installStop();
  resumedFlag = 1;
  wakeUp();
  errno = savedErrno;
}

void onWinch(int) {
  int savedErrno = errno;
  resizedFlag = 1;
  wakeUp();
  errno = savedErrno;
}

void onTerminate() {
  restoreNow();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

void writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

void setLeave(const std::string& leaveBytes) {
  std::size_t n = std::min(leaveBytes.size(), guard.leave.size());
  std::memcpy(guard.leave.data(), leaveBytes.data(), n);
  guard.leaveLen = n;
}

void arm(int fd, const termios* shellMode, bool handleSignals) {
  guard.fd = fd;
  guard.haveShell = shellMode != nullptr;
  if (shellMode) guard.shell = *shellMode;
  guard.leaveLen = 0;
  if (!openWakePipe(guard.wake)) guard.wake[0] = guard.wake[1] = -1;
  resizedFlag = 0;
  resumedFlag = 0;
  endRequest = 0;
  endTaken = 0;
  restored.store(false);
  guard.signals = handleSignals;
  if (!handleSignals) return;
  struct sigaction sa {};
  sa.sa_handler = onEnd;
  sigemptyset(&sa.sa_mask);
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], &sa, &savedEnd[i]);
  }
  struct sigaction request {};
  request.sa_handler = onEndRequest;
  sigemptyset(&request.sa_mask);
  request.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kRequestSignals.size(); ++i) {
    sigaction(kRequestSignals[i], &request, &savedRequest[i]);
  }
  sigaction(SIGTSTP, nullptr, &savedStop);
  installStop();
  struct sigaction winch {};
  winch.sa_handler = onWinch;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &savedWinch);
  previousTerminate = std::set_terminate(onTerminate);
}

void disarm() {
  restored.store(true);
  if (guard.signals) {
    for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
      sigaction(kEndSignals[i], &savedEnd[i], nullptr);
    }
    for (std::size_t i = 0; i < kRequestSignals.size(); ++i) {
      sigaction(kRequestSignals[i], &savedRequest[i], nullptr);
    }
    sigaction(SIGTSTP, &savedStop, nullptr);
    sigaction(SIGWINCH, &savedWinch, nullptr);
    std::set_terminate(previousTerminate);
    guard.signals = false;
  }
  for (int& end : guard.wake) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

void restoreNow() {
  if (restored.exchange(true)) return;
  writeLeave();
}

void suspend() {
  if (guard.signals) std::raise(SIGTSTP);
}

bool takeResized() {
  bool was = resizedFlag != 0;
  resizedFlag = 0;
  return was;
}

bool takeResumed() {
  bool was = resumedFlag != 0;
  resumedFlag = 0;
  return was;
}

int takeEndRequest() {
  if (endRequest == 0 || endTaken != 0) return 0;
  endTaken = 1;
  return endRequest;
}

int wakeFd() {
  return guard.wake[0];
}

void drain() {
  char buf[64];
  while (guard.wake[0] >= 0 && ::read(guard.wake[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace forms::tty
