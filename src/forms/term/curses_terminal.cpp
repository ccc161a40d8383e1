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
#include <stdexcept>
#include <utility>

#include <ncursesw/curses.h>

#include "forms/cp437.h"
#include "forms/term/frame_output.h"
#include "forms/term/input_decoder.h"
#include "forms/term/terminal_check.h"
#include "forms/term/tty_guard.h"
#include "forms/wrap_message.h"

namespace forms {

namespace {

constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// The palette's order (blue before red) against curses' (red before blue).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::string capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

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
  FILE* in = nullptr;
  FILE* out = nullptr;
  SCREEN* screen = nullptr;
  bool utf8 = false;
  bool colours = false;
  int paletteSize = 8;  // 16 or 8 (bright through bold)
  int escDelay = 25;
  bool open = false;
  bool sizeRequested = false;
  bool inputClosed = false;  // the terminal hung up; there is nothing more to read
  Grid last;
  bool lastValid = false;
  int cursor = -1;  // curs_set state sent last
  short blackOnBlack = 0;
  InputDecoder decoder;
  ClickCounter clicks;
  std::string modesOn;  // mouse reports, bracketed paste
  std::string modesOff;
  std::string enterBytes;
  std::string clearScreen;
  std::unique_ptr<FrameOutput> output;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  // Here rather than in the terminal's destructor, so that a start-up that throws half-way
  // closes what it opened too.
  ~State() {
    if (screen) delscreen(screen);
    if (in) std::fclose(in);
    if (out) std::fclose(out);
  }

  void setCursor(int visibility) {
    if (cursor != visibility) curs_set(visibility);
    cursor = visibility;
  }
  void pairAndAttrs(std::uint8_t fg, std::uint8_t bg, short& pair, attr_t& attrs) const;
  void drawCell(int row, int col, const Cell& cell) const;
  // Runs draw with curses' output held, then hands it and whatever was kept before it to the
  // terminal in one write.
  template <class Draw>
  void sendWhole(Draw draw) {
    {
      FrameOutput::Hold hold(*output);
      draw();
    }
    output->send();
  }
  void restore();
  void resume();
  InputEvent resized();
};

void CursesTerminal::State::pairAndAttrs(std::uint8_t fg, std::uint8_t bg, short& pair,
                                         attr_t& attrs) const {
  fg &= 15;
  bg &= 15;
  attrs = A_NORMAL;
  pair = 0;
  if (!colours) {
    // Monochrome: a light background shows as reverse video.
    auto light = [](std::uint8_t c) { return c == LightGrey || c >= DarkGrey + 1; };
    if (light(bg) && !light(fg)) attrs |= A_REVERSE;
    if (fg >= DarkGrey) attrs |= A_BOLD;
    return;
  }
  int f = fg, b = bg;
  if (paletteSize == 8) {
    if (f >= 8) attrs |= A_BOLD;
    f &= 7;
    b &= 7;
  }
  pair = static_cast<short>(f * paletteSize + b);
  if (pair == 0) pair = blackOnBlack;
}

void CursesTerminal::State::drawCell(int row, int col, const Cell& cell) const {
  short pair = 0;
  attr_t attrs = A_NORMAL;
  pairAndAttrs(cell.fg, cell.bg, pair, attrs);
  if (utf8) {
    wchar_t wide[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.glyph)), L'\0'};
    if (wcwidth(wide[0]) != 1) wide[0] = static_cast<wchar_t>(cp437ToAscii(cell.glyph));
    cchar_t cc;
    setcchar(&cc, wide, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row, col, &cc);
  } else {
    auto ch = static_cast<chtype>(static_cast<unsigned char>(cp437ToAscii(cell.glyph)));
    mvwaddch(stdscr, row, col, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

void CursesTerminal::State::restore() {
  if (!open) return;
  open = false;
  tty::writeAll(options.outFd, modesOff);
  curs_set(1);
  endwin();
  tty::disarm();
}

void CursesTerminal::State::resume() {
  reset_prog_mode();
  output->add(enterBytes);
  lastValid = false;
  cursor = -1;
  clearok(curscr, TRUE);
}

InputEvent CursesTerminal::State::resized() {
  winsize ws{};
  if (ioctl(options.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  lastValid = false;
  clearok(curscr, TRUE);
  return ResizeEvent{LINES, COLS};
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
  bool haveShell = tcgetattr(options.outFd, &shell) == 0;
  s.in = fdopen(dup(options.inFd), "r");
  s.out = fdopen(dup(options.outFd), "w");
  if (s.in == nullptr || s.out == nullptr) throw std::runtime_error("cannot open the terminal");
  // Our handlers go in first, so that curses leaves SIGINT, SIGTSTP and SIGWINCH to them.
  tty::arm(options.outFd, haveShell ? &shell : nullptr, options.handleSignals);
  s.screen = newterm(options.termType, s.out, s.in);
  if (s.screen == nullptr) {
    tty::disarm();
    throw std::runtime_error("cannot start the terminal (unknown terminal type?)");
  }
  set_term(s.screen);
  s.open = true;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // From here on nothing changes the terminal's modes: what curses sends for the rest of the
  // set-up goes out with the first frame.
  s.output = std::make_unique<FrameOutput>(fileno(s.out), options.outFd);
  FrameOutput::Hold hold(*s.output);
  // Frames are drawn whole: left to itself, curses stops an update half-way when a key waits.
  typeahead(-1);
  keypad(stdscr, FALSE);  // keys are decoded here, from the raw bytes
  scrollok(stdscr, FALSE);
  set_escdelay(s.escDelay);

  if (has_colors()) {
    start_color();
    s.colours = true;
    s.paletteSize = (COLORS >= 16 && COLOR_PAIRS >= 256) ? 16 : 8;
    auto colour = [&](int c) {
      return static_cast<short>(kCursesColour[c & 7] + (s.paletteSize == 16 && c >= 8 ? 8 : 0));
    };
    // Pair 0 is the terminal's default colours and cannot be redefined: black on black gets
    // a pair of its own where there is one, or else becomes the default.
    const int pairs = s.paletteSize * s.paletteSize;
    if (COLOR_PAIRS > pairs) {
      s.blackOnBlack = static_cast<short>(pairs);
      init_pair(s.blackOnBlack, COLOR_BLACK, COLOR_BLACK);
      use_default_colors();  // shorter resets between updates
    } else {
      assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    }
    for (int f = 0; f < s.paletteSize; ++f) {
      for (int b = 0; b < s.paletteSize; ++b) {
        int pair = f * s.paletteSize + b;
        if (pair > 0 && pair < COLOR_PAIRS) {
          init_pair(static_cast<short>(pair), colour(f), colour(b));
        }
      }
    }
  }
  for (const KeyCap& cap : kKeyCaps) {
    std::string seq = capability(cap.name);
    if (!seq.empty()) s.decoder.addSequence(seq, cap.code);
  }

  // Bracketed paste where the terminal has it: a pasted line end is then no Enter key.
  const std::string pasteOn = capability("BE");
  const std::string pasteOff = capability("BD");
  s.modesOff = std::string(kMouseOff) + pasteOff;
  std::string leave = s.modesOff + capability("sgr0") + capability("cnorm") + capability("rmcup");
  s.modesOn = kMouseOn + pasteOn;
  s.enterBytes = capability("smcup") + s.modesOn;
  s.clearScreen = capability("clear");
  if (s.clearScreen.empty()) s.clearScreen = "\x1b[H\x1b[2J";
  tty::setLeave(leave);
  s.output->add(s.modesOn);
  s.setCursor(0);
}

CursesTerminal::~CursesTerminal() {
  state_->restore();
}

bool CursesTerminal::utf8() const {
  return state_->utf8;
}
bool CursesTerminal::sixteenColours() const {
  return state_->colours && state_->paletteSize == 16;
}
int CursesTerminal::rows() const {
  return LINES;
}
int CursesTerminal::cols() const {
  return COLS;
}

void CursesTerminal::requestScreenSize(int rows, int cols) {
  if (state_->sizeRequested || !state_->open) return;
  state_->sizeRequested = true;
  if (LINES == rows && COLS == cols) return;
  state_->output->add("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t");
}

InputEvent CursesTerminal::nextEvent(int timeoutMs) {
  State& s = *state_;
  const long deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
  s.output->send();  // nothing kept waits for input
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
  const int rows = std::min(LINES, kScreenRows), cols = std::min(COLS, kScreenCols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Cell& cell = grid.at(r, c);
      if (!s.lastValid || !(cell == s.last.at(r, c))) s.drawCell(r, c, cell);
    }
  }
  s.last = grid;
  s.lastValid = true;
  const Caret& caret = grid.caret;
  const bool caretShown =
      caret.visible && caret.row >= 0 && caret.row < rows && caret.col >= 0 && caret.col < cols;
  s.sendWhole([&] {
    // The cursor's visibility goes out in the frame's write too.
    s.setCursor(caretShown ? 1 : 0);
    if (caretShown) wmove(stdscr, caret.row, caret.col);
    wnoutrefresh(stdscr);
    doupdate();
  });
}

void CursesTerminal::presentMessage(const std::string& text) {
  State& s = *state_;
  if (!s.open) return;
  short pair = 0;
  attr_t attrs = A_NORMAL;
  s.pairAndAttrs(LightGrey, Black, pair, attrs);
  wattr_set(stdscr, attrs, pair, nullptr);
  werase(stdscr);
  std::vector<std::string> lines = wrapMessage(text, COLS);
  int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
    int col = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
    mvwaddnstr(stdscr, top + static_cast<int>(i), col, lines[i].c_str(), COLS - col);
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  s.lastValid = false;
  s.sendWhole([&] {
    s.setCursor(0);
    wnoutrefresh(stdscr);
    doupdate();
  });
}

void CursesTerminal::bell() {
  if (state_->open) state_->sendWhole([] { beep(); });
}

void CursesTerminal::shutdown(const std::string& lastLine) {
  State& s = *state_;
  bool wasOpen = s.open;
  s.restore();
  if (!wasOpen) return;
  tty::writeAll(s.options.outFd, s.clearScreen + lastLine + "\n");
}

}  // namespace forms
