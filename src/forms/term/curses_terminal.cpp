#include "forms/term/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <utility>

#include "forms/term/frame_encoder.h"
#include "forms/term/input_decoder.h"
#include "forms/term/terminal_check.h"
#include "forms/term/terminfo_caps.h"
#include "forms/term/tty_guard.h"
#include "forms/wrap_message.h"

namespace forms {

namespace {

constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

int escDelayFromEnvironment() {
  const char* env = std::getenv("ESCDELAY");
  if (env == nullptr || *env == '\0') return 25;
  char* end = nullptr;
  long ms = std::strtol(env, &end, 10);
  if (*end != '\0' || ms < 0) return 25;
  return static_cast<int>(std::min(ms, 10000L));
}

long nowMs() {
  using namespace std::chrono;
  return static_cast<long>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct KeyCap {
  const char* name;
  int code;
};
constexpr KeyCap kKeyCaps[] = {
    {"kcuu1", key::Up},        {"kcud1", key::Down},     {"kcub1", key::Left},
    {"kcuf1", key::Right},     {"khome", key::Home},     {"kend", key::End},
    {"kpp", key::PageUp},      {"knp", key::PageDown},   {"kich1", key::Insert},
    {"kdch1", key::Delete},    {"kcbt", key::BackTab},   {"kLFT", key::ShiftLeft},
    {"kRIT", key::ShiftRight}, {"kHOM", key::ShiftHome}, {"kEND", key::ShiftEnd},
    {"kri", key::ShiftUp},     {"kind", key::ShiftDown}, {"kDN3", key::AltDown},
    {"kf1", key::F1},          {"kf2", key::F1 + 1},     {"kf3", key::F1 + 2},
    {"kf4", key::F1 + 3},      {"kf5", key::F1 + 4},     {"kf6", key::F1 + 5},
    {"kf7", key::F1 + 6},      {"kf8", key::F1 + 7},     {"kf9", key::F1 + 8},
    {"kf10", key::F1 + 9},     {"kf11", key::F1 + 10},   {"kf12", key::F1 + 11},
};

}  // namespace

struct CursesTerminal::State {
  CursesOptions options;
  bool utf8 = false;
  int escDelay = 25;
  bool open = false;
  bool sizeRequested = false;
  bool canResize = false;    // the terminal takes xterm's request to resize its window
  bool ownScreen = false;    // the program draws on the terminal's alternate screen
  bool inputClosed = false;  // the terminal hung up; there is nothing more to read
  int rows = 0, cols = 0;
  termios program{};  // the modes the screen runs in
  bool haveModes = false;
  std::unique_ptr<FrameEncoder> encoder;
  InputDecoder decoder;
  ClickCounter clicks;
  std::optional<InputEvent> ahead;  // read by inputWaiting(), not yet taken
  // The last read took less than it asked for: the terminal had nothing more at that moment.
  bool drained = false;
  std::string enterBytes;
  std::string leaveBytes;
  std::string clearScreen;
  // The program's own bytes (modes, requests) that go out with the next write, and the frame
  // buffer, kept from frame to frame so that its room is made once.
  std::string pending;
  std::string frame;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  void readSize();
  // Writes what is pending followed by bytes, in one write.
  void send(std::string_view bytes = {});
  void restore();
  void resume();
  InputEvent resized();
};

void CursesTerminal::State::readSize() {
  winsize ws{};
  if (ioctl(options.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
    return;
  }
  if (rows == 0) {
    rows = std::max(1, terminfo::number("lines"));
    cols = std::max(1, terminfo::number("cols"));
  }
}

void CursesTerminal::State::send(std::string_view bytes) {
  if (pending.empty()) {
    if (!bytes.empty()) tty::writeAll(options.outFd, bytes);
    return;
  }
  pending.append(bytes);
  tty::writeAll(options.outFd, pending);
  pending.clear();
}

void CursesTerminal::State::restore() {
  if (!open) return;
  open = false;
  pending.clear();
  tty::restoreNow();
  tty::disarm();
}

void CursesTerminal::State::resume() {
  if (haveModes) tcsetattr(options.outFd, TCSADRAIN, &program);
  pending += enterBytes;
  encoder->invalidate();
}

InputEvent CursesTerminal::State::resized() {
  readSize();
  encoder->invalidate();
  return ResizeEvent{rows, cols};
}

CursesTerminal::CursesTerminal(CursesOptions options) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.options = options;
  // Refused before anything reaches the terminal, so that it is left as it was.
  if (const std::string why = whyTerminalUnusable(options.termType, options.outFd); !why.empty())
    throw std::runtime_error(why);
  std::setlocale(LC_ALL, "");
  s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  s.decoder = InputDecoder(s.utf8);
  s.escDelay = escDelayFromEnvironment();

  termios shell{};
  const bool haveShell = tcgetattr(options.outFd, &shell) == 0;
  // Our handlers go in first, so that a signal during the set-up finds the terminal restored.
  tty::arm(options.outFd, haveShell ? &shell : nullptr, options.handleSignals);
  if (!terminfo::load(options.termType, options.outFd)) {
    tty::disarm();
    throw std::runtime_error("cannot start the terminal (unknown terminal type?)");
  }
  TerminalCaps caps = terminfo::caps(s.utf8);
  // NO_COLOR (set and not empty): no colours at all; focus, selection and menus keep apart by
  // reverse video and bold, as on a monochrome terminal.
  if (const char* noColour = std::getenv("NO_COLOR"); noColour != nullptr && *noColour != '\0')
    caps.colours = TerminalCaps::Colours::None;
  if (caps.cursorTo.empty()) {
    tty::disarm();
    throw std::runtime_error("cannot start the terminal (it cannot move its cursor)");
  }
  s.encoder = std::make_unique<FrameEncoder>(std::move(caps));
  for (const KeyCap& cap : kKeyCaps) {
    std::string seq = terminfo::string(cap.name);
    if (!seq.empty()) s.decoder.addSequence(seq, cap.code);
  }
  // Mouse reports only where the description has a mouse (kmous); bracketed paste where it has
  // it, so that a pasted line end is no Enter key. The window resize request is xterm's own.
  const bool mouse = !terminfo::string("kmous").empty();
  const std::string modesOff = (mouse ? kMouseOff : "") + terminfo::string("BD");
  const std::string modesOn = (mouse ? kMouseOn : "") + terminfo::string("BE");
  s.canResize = terminfo::flag("XT");
  s.ownScreen = !terminfo::string("smcup").empty() && !terminfo::string("rmcup").empty();
  s.leaveBytes =
      modesOff + terminfo::string("sgr0") + terminfo::string("cnorm") + terminfo::string("rmcup");
  s.enterBytes = terminfo::string("smcup") + terminfo::string("enacs") + modesOn;
  s.clearScreen = terminfo::string("clear");
  if (s.clearScreen.empty()) s.clearScreen = "\x1b[H\x1b[2J";
  tty::setLeave(s.leaveBytes);

  // Keys byte by byte as they come, nothing echoed, nothing made of them by the line
  // discipline (Ctrl+C is a key), and output exactly as sent.
  if (haveShell) {
    s.program = shell;
    s.program.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    s.program.c_iflag &=
        ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR | ISTRIP);
    s.program.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    s.program.c_cc[VMIN] = 1;
    s.program.c_cc[VTIME] = 0;
    s.haveModes = tcsetattr(options.outFd, TCSADRAIN, &s.program) == 0;
  }
  s.open = true;
  s.readSize();
  // What the set-up sends goes out with the first frame.
  s.pending = s.enterBytes;
}

CursesTerminal::~CursesTerminal() {
  state_->restore();
  terminfo::unload();
}

bool CursesTerminal::utf8() const {
  return state_->utf8;
}
bool CursesTerminal::sixteenColours() const {
  return state_->encoder->caps().colours == TerminalCaps::Colours::Sixteen;
}
int CursesTerminal::rows() const {
  return state_->rows;
}
int CursesTerminal::cols() const {
  return state_->cols;
}

void CursesTerminal::requestScreenSize(int rows, int cols) {
  if (state_->sizeRequested || !state_->open || !state_->canResize) return;
  state_->sizeRequested = true;
  if (state_->rows == rows && state_->cols == cols) return;
  state_->pending += "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

InputEvent CursesTerminal::nextEvent(int timeoutMs) {
  if (state_->ahead) {
    InputEvent event = *state_->ahead;
    state_->ahead.reset();
    return event;
  }
  return readEvent(timeoutMs);
}

bool CursesTerminal::inputWaiting(int waitMs) {
  State& s = *state_;
  if (!s.ahead) {
    // Right after a read that emptied the terminal's side, with every event of it taken,
    // nothing more is there: a lone key is drawn without asking again.
    if (waitMs == 0 && std::exchange(s.drained, false) && !s.decoder.waiting()) return false;
    InputEvent event = readEvent(waitMs);
    if (std::holds_alternative<NoEvent>(event)) return false;
    s.ahead = event;
  }
  return true;
}

InputEvent CursesTerminal::readEvent(int timeoutMs) {
  State& s = *state_;
  const long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
  s.send();  // nothing kept waits for input
  for (;;) {
    if (const int signal = tty::takeEndRequest()) return EndEvent{signal};
    // Every loop that is still running must see that the end has come.
    if (s.inputClosed) return EndEvent{SIGHUP};
    if (tty::takeResumed()) {
      s.resume();
      return s.resized();
    }
    if (tty::takeResized()) return s.resized();
    if (auto event = s.decoder.next(false)) {
      if (auto* k = std::get_if<KeyEvent>(&*event)) {
        // Raw mode keeps these from the line discipline. Ctrl+C stays a key (the windows'
        // quit command); Ctrl+Z suspends as it would there.
        if (k->code == 26) {
          tty::suspend();
          continue;
        }
        if (k->code == 28) continue;
      }
      if (auto* m = std::get_if<MouseEvent>(&*event)) s.clicks.count(*m, nowMs());
      return *event;
    }
    long remaining = deadline < 0 ? -1 : std::max(0L, deadline - nowMs());
    int wait = static_cast<int>(remaining);
    if (s.decoder.waiting() && (wait < 0 || wait > s.escDelay)) wait = s.escDelay;
    pollfd fds[2] = {{s.options.inFd, POLLIN, 0}, {tty::wakeFd(), POLLIN, 0}};
    int ready = poll(fds, tty::wakeFd() >= 0 ? 2 : 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("terminal input: ") + std::strerror(errno));
    }
    if (fds[1].revents & POLLIN) tty::drain();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[512];
      ssize_t n = ::read(s.options.inFd, buf, sizeof buf);
      s.drained = n > 0 && static_cast<std::size_t>(n) < sizeof buf;
      if (n > 0) {
        s.decoder.feed(std::string_view(buf, static_cast<std::size_t>(n)));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The terminal went away: the same end as its hang-up signal.
        s.inputClosed = true;
      }
      continue;
    }
    if (ready == 0) {
      if (s.decoder.waiting()) {
        if (auto event = s.decoder.next(true)) return *event;
      }
      if (deadline >= 0 && nowMs() >= deadline) return NoEvent{};
    }
  }
}

void CursesTerminal::present(const Grid& grid) {
  State& s = *state_;
  if (!s.open) return;
  s.frame.clear();
  s.encoder->encode(grid, s.frame);
  s.send(s.frame);
}

void CursesTerminal::presentMessage(const std::string& text) {
  State& s = *state_;
  if (!s.open) return;
  s.frame.clear();
  s.encoder->encodeMessage(wrapMessage(text, s.cols), s.rows, s.cols, s.frame);
  s.send(s.frame);
}

void CursesTerminal::bell() {
  if (state_->open) state_->send(state_->encoder->caps().bell);
}

void CursesTerminal::shutdown(const std::string& lastLine) {
  State& s = *state_;
  bool wasOpen = s.open;
  s.restore();
  if (!wasOpen) return;
  // Leaving the alternate screen gives the shell's screen back as it was; a terminal without
  // one had the windows drawn over the shell's, which is cleared.
  std::string last = s.ownScreen ? "" : s.clearScreen;
  if (!lastLine.empty()) last += lastLine + "\n";
  tty::writeAll(s.options.outFd, last);
}

}  // namespace forms
