// The real terminal on a pseudo-terminal: what it sends for a grid, how it reads keys and
// mouse reports, and that it leaves the terminal as it found it, also when killed.

#include "forms/term/curses_terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "forms/cp437.h"

using namespace forms;

namespace {

class Pty {
 public:
  explicit Pty(int rows = kScreenRows, int cols = kScreenCols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
    unsetenv("LINES");
    unsetenv("COLUMNS");
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  // Everything the terminal side sent, until it stays quiet for a moment.
  std::string drain(int quietMs = 50) const {
    std::string out;
    char buf[4096];
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, quietMs) > 0) {
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  // Everything sent while the child runs and just after it ends; status gets its wait status.
  std::string drainUntilExit(pid_t child, int& status) const {
    std::string out;
    while (waitpid(child, &status, WNOHANG) == 0) out += drain(20);
    return out + drain(20);
  }
  // The line editing and echo the terminal has at the moment: off while the screen is ours.
  tcflag_t lineModes() const {
    termios now{};
    tcgetattr(slave, &now);
    return now.c_lflag & (ICANON | ECHO);
  }
  void send(const std::string& bytes) const {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  CursesOptions options(const char* term = "xterm-256color") const {
    return {slave, slave, term, false};
  }
  int master = -1, slave = -1;
};

struct Locale {
  explicit Locale(const char* name) { setenv("LC_ALL", name, 1); }
  ~Locale() { unsetenv("LC_ALL"); }
};

// A screenful of text in a few colours, with a control code and box glyphs on row 2.
Grid sampleGrid() {
  Grid g;
  for (int r = 0; r < kScreenRows; ++r) {
    for (int c = 0; c < kScreenCols; ++c) {
      g.at(r, c) = {static_cast<std::uint8_t>('a' + (r + c) % 26), Black,
                    static_cast<std::uint8_t>(c < 40 ? LightGrey : Cyan)};
    }
  }
  const std::string text = "Hi \x01\xC4\xDA";
  for (std::size_t i = 0; i < text.size(); ++i) {
    g.at(2, 3 + static_cast<int>(i)).glyph = static_cast<std::uint8_t>(text[i]);
  }
  g.at(49, 79).glyph = 'Z';
  return g;
}

bool hasRawControl(const std::string& out, char c) {
  return out.find(c) != std::string::npos;
}

}  // namespace

TEST(CursesTerminal, GlyphsAsUnicodeAndOnlyChangesSent) {
  Locale utf8("C.UTF-8");
  Pty pty;
  CursesTerminal term(pty.options());
  ASSERT_TRUE(term.utf8());
  EXPECT_TRUE(term.sixteenColours());
  EXPECT_EQ(term.rows(), 50);
  EXPECT_EQ(term.cols(), 80);
  EXPECT_EQ(pty.drain(), "");  // the set-up goes out with the first frame

  Grid grid = sampleGrid();
  term.present(grid);
  const std::string full = pty.drain();
  EXPECT_NE(full.find("\x1b[?1049h"), std::string::npos);  // the alternate screen
  EXPECT_NE(full.find("\x1b[?1003h"), std::string::npos);  // any-motion mouse
  EXPECT_NE(full.find("\x1b[?1006h"), std::string::npos);  // in SGR form
  EXPECT_NE(full.find("Hi"), std::string::npos);
  EXPECT_NE(full.find(cp437ToUtf8(0x01)), std::string::npos);  // ☺, not the control byte
  EXPECT_FALSE(hasRawControl(full, '\x01'));
  EXPECT_NE(full.find("\u2500\u250C"), std::string::npos);
  EXPECT_NE(full.find('Z'), std::string::npos);  // the bottom-right cell too

  grid.at(2, 4).glyph = 'o';
  term.present(grid);
  const std::string edit = pty.drain();
  EXPECT_NE(edit.find('o'), std::string::npos);
  EXPECT_LT(edit.size(), 48u);
  EXPECT_GT(full.size(), 20 * edit.size());

  term.present(grid);  // nothing changed: nothing but perhaps a cursor move
  EXPECT_LT(pty.drain().size(), 8u);

  grid.caret = {true, 10, 20};
  term.present(grid);
  const std::string caret = pty.drain();
  EXPECT_NE(caret.find("\x1b[?25h"), std::string::npos);
  EXPECT_NE(caret.find("\x1b[11;21H"), std::string::npos);
}

// Box lines through the terminal's line-drawing set, other glyphs as ASCII stand-ins.
TEST(CursesTerminal, LineDrawingWhereTheLocaleHasNoUtf8) {
  Locale plain("C");
  Pty pty;
  CursesTerminal term(pty.options());
  EXPECT_FALSE(term.utf8());
  pty.drain();
  term.present(sampleGrid());
  const std::string out = pty.drain();
  EXPECT_NE(out.find("Hi ?\x1b(0ql\x1b(B"), std::string::npos);
  EXPECT_FALSE(hasRawControl(out, '\x01'));
  EXPECT_EQ(out.find_first_of(std::string("\x80\xff", 2)), std::string::npos);
}

TEST(CursesTerminal, EightColourTerminalsDrawBrightThroughBold) {
  Pty pty;
  CursesTerminal term(pty.options("xterm"));
  EXPECT_FALSE(term.sixteenColours());
  pty.drain();
  Grid grid;
  grid.at(0, 0) = {'W', White, Blue};
  term.present(grid);
  const std::string out = pty.drain();
  EXPECT_TRUE(out.find("\x1b[1m") != std::string::npos ||
              out.find("\x1b[0;1m") != std::string::npos);  // bold for white (15)
  EXPECT_NE(out.find("44m"), std::string::npos);            // blue background is curses' colour 4
}

TEST(CursesTerminal, ReadsKeysAndMouse) {
  setenv("ESCDELAY", "20", 1);
  Pty pty;
  CursesTerminal term(pty.options());
  unsetenv("ESCDELAY");
  EXPECT_EQ(term.nextEvent(30), InputEvent(NoEvent{}));
  pty.send("a\x1b[<0;5;3M\x1b[<35;7;9M\x1bs\x1b[1;2H\x1b[1;3B");
  EXPECT_EQ(term.nextEvent(500), InputEvent(KeyEvent{'a'}));
  MouseEvent press;
  press.action = MouseAction::Press;
  press.row = 2;
  press.col = 4;
  press.button = 1;
  EXPECT_EQ(term.nextEvent(500), InputEvent(press));
  MouseEvent move;
  move.row = 8;
  move.col = 6;
  EXPECT_EQ(term.nextEvent(500), InputEvent(move));
  EXPECT_EQ(term.nextEvent(500), InputEvent(KeyEvent{key::alt('s')}));
  EXPECT_EQ(term.nextEvent(500), InputEvent(KeyEvent{key::ShiftHome}));
  EXPECT_EQ(term.nextEvent(500), InputEvent(KeyEvent{key::AltDown}));
  pty.send("\x1b");  // a lone Esc is a key once the delay has passed
  EXPECT_EQ(term.nextEvent(500), InputEvent(KeyEvent{key::Esc}));
  pty.send("\x1b[<0;9;3M\x1b[<0;9;3m\x1b[<0;9;3M");  // press, release, press: a double click
  EXPECT_EQ(std::get<MouseEvent>(term.nextEvent(500)).clicks, 1);
  term.nextEvent(500);
  EXPECT_EQ(std::get<MouseEvent>(term.nextEvent(500)).clicks, 2);
}

TEST(CursesTerminal, MessageIsCentred) {
  Pty pty(30, 70);
  CursesTerminal term(pty.options());
  EXPECT_EQ(term.cols(), 70);
  pty.drain();
  const std::string text = "The editor needs a screen of at least 80 x 50; this one is 70 x 30.";
  term.presentMessage(text);
  const std::string out = pty.drain();
  EXPECT_NE(out.find("The editor needs a screen"), std::string::npos);
  EXPECT_NE(out.find("70 x 30."), std::string::npos);
}

TEST(CursesTerminal, ShutdownRestoresThenWritesTheLastLine) {
  Pty pty;
  const tcflag_t before = pty.lineModes();
  {
    CursesTerminal term(pty.options());
    EXPECT_EQ(pty.lineModes(), 0u);
    term.present(Grid{});
    pty.drain();
    term.shutdown("Bye!");
    const std::string out = pty.drain();
    const auto mouseOff = out.find("\x1b[?1003l");
    const auto leaveAlt = out.find("\x1b[?1049l");
    const auto bye = out.find("Bye!\r\n");  // the line end as the restored tty sends it
    ASSERT_NE(mouseOff, std::string::npos);
    ASSERT_NE(leaveAlt, std::string::npos);
    ASSERT_NE(bye, std::string::npos);
    EXPECT_LT(leaveAlt, bye);
    // The shell's screen comes back as it was: nothing clears it.
    EXPECT_EQ(out.find("\x1b[2J", leaveAlt), std::string::npos) << testing::PrintToString(out);
    EXPECT_EQ(out.find("\x1b[J", leaveAlt), std::string::npos);
    term.present(Grid{});  // after the end nothing more is drawn
  }
  EXPECT_EQ(pty.drain(), "");
  EXPECT_EQ(pty.lineModes(), before);
}

// Without an alternate screen the windows were drawn over the shell's: that is cleared.
TEST(CursesTerminal, ShutdownClearsWhereThereIsNoAlternateScreen) {
  Pty pty;
  CursesTerminal term(pty.options("vt100"));
  term.present(Grid{});
  pty.drain();
  term.shutdown("Bye!");
  const std::string out = pty.drain();
  const auto clear = out.find("\x1b[H\x1b[J");
  ASSERT_NE(clear, std::string::npos) << testing::PrintToString(out);
  EXPECT_LT(clear, out.find("Bye!\r\n"));
}

// Mouse reports and the window resize request go only to a terminal whose description has
// them: kmous for the mouse, xterm's own sequences (XT) for the resize.
TEST(CursesTerminal, MouseModesAndResizeOnlyWhereTheTerminalHasThem) {
  struct Case {
    const char* term;
    bool mouse, resize;
  };
  for (const Case& c : {Case{"xterm-256color", true, true}, Case{"vt100", false, false},
                        Case{"linux", true, false}}) {
    Pty pty(24, 80);
    CursesTerminal term(pty.options(c.term));
    term.requestScreenSize(kScreenRows, kScreenCols);
    term.present(Grid{});
    const std::string out = pty.drain();
    EXPECT_EQ(out.find("\x1b[?1000h") != std::string::npos, c.mouse) << c.term;
    EXPECT_EQ(out.find("\x1b[?1003h") != std::string::npos, c.mouse) << c.term;
    EXPECT_EQ(out.find("\x1b[8;50;80t") != std::string::npos, c.resize) << c.term;
    EXPECT_EQ(out.find("$<"), std::string::npos) << c.term << ": padding written as text";
    term.shutdown("");
    EXPECT_EQ(pty.drain().find("\x1b[?1000l") != std::string::npos, c.mouse) << c.term;
  }
}

// A child takes the pty as its terminal and dies in one of the ways a program can; the parent
// checks that the terminal was put back first. (SIGINT, SIGTERM and SIGHUP first ask the
// program to end: below.)
TEST(CursesTerminal, RestoredOnSignalsAndTerminate) {
  struct Case {
    const char* what;
    int expectSignal;
    void (*die)();
  };
  const Case cases[] = {
      {"SIGSEGV", SIGSEGV, [] { std::raise(SIGSEGV); }},
      {"SIGFPE", SIGFPE, [] { std::raise(SIGFPE); }},
      {"uncaught exception", SIGABRT, [] { std::terminate(); }},
  };
  for (const Case& c : cases) {
    Pty pty;
    const tcflag_t before = pty.lineModes();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit none{0, 0};
      setrlimit(RLIMIT_CORE, &none);
      CursesOptions options = pty.options();
      options.handleSignals = true;
      CursesTerminal term(options);
      term.present(Grid{});
      c.die();
      _exit(0);
    }
    int status = 0;
    const std::string out = pty.drainUntilExit(child, status);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.what;
    EXPECT_EQ(WTERMSIG(status), c.expectSignal) << c.what;
    const auto enter = out.find("\x1b[?1049h");
    const auto leave = out.rfind("\x1b[?1049l");
    ASSERT_NE(enter, std::string::npos) << c.what;
    ASSERT_NE(leave, std::string::npos) << c.what;
    EXPECT_LT(enter, leave);
    EXPECT_NE(out.find("\x1b[?1003l", enter), std::string::npos) << c.what;
    EXPECT_NE(out.find("\x1b[?25h", enter), std::string::npos) << c.what;
    EXPECT_EQ(pty.lineModes(), before) << c.what;
  }
}

TEST(CursesTerminal, BellSoundsAtOnce) {
  Pty pty;
  CursesTerminal term(pty.options());
  term.present(sampleGrid());
  pty.drain();
  term.bell();
  EXPECT_EQ(pty.drain(), "\a");
}

// Ctrl+C is a key, and SIGTERM, SIGHUP and SIGINT come out of nextEvent as a request to end,
// so that the program ends by itself; only a second SIGTERM ends it at once, restored first.
TEST(CursesTerminal, EndSignalsAreRequestsToTheLoop) {
  Pty pty;
  const tcflag_t before = pty.lineModes();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CursesOptions options = pty.options();
    options.handleSignals = true;
    CursesTerminal term(options);
    term.present(Grid{});
    if (term.nextEvent(5000) != InputEvent(KeyEvent{key::CtrlC})) _exit(10);
    std::raise(SIGTERM);
    if (term.nextEvent(5000) != InputEvent(EndEvent{SIGTERM})) _exit(11);
    std::raise(SIGHUP);  // a hang-up repeated is no second request, and the first was taken
    if (term.nextEvent(50) != InputEvent(NoEvent{})) _exit(12);
    std::raise(SIGTERM);
    _exit(13);
  }
  std::string out;
  while (out.find("\x1b[?1049h") == std::string::npos) out += pty.drain(20);
  pty.send("\x03");
  int status = 0;
  out += pty.drainUntilExit(child, status);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);
  EXPECT_EQ(pty.lineModes(), before);
}

// A terminal that closes is the same request as its hang-up, for every loop that asks.
TEST(CursesTerminal, AClosedTerminalIsARequestToEnd) {
  auto pty = std::make_unique<Pty>();
  CursesTerminal term(pty->options());
  ::close(pty->master);
  pty->master = ::open("/dev/null", O_RDONLY);
  EXPECT_EQ(term.nextEvent(1000), InputEvent(EndEvent{SIGHUP}));
  EXPECT_EQ(term.nextEvent(-1), InputEvent(EndEvent{SIGHUP}));
}
