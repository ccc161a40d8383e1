/*
 * Turns the terminal description that the terminfo library has loaded into finished byte strings.
 * load() makes a description current in the library's cur_term, the lookups read that shared
 * state, and unload() frees it, so caps(), string(), number() and flag() belong between the two.
 * caps() expands the parameterised capabilities ahead of time, for every row, column, distance or
 * colour in range, and leaves a field empty where the description has nothing for it.
 */
#include "forms/term/terminfo_caps.h"

#include <algorithm>
#include <cstddef>

// The terminfo part of the library only: no curses screen is ever made.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
// term.h names every capability as a macro; these names are ours.
#undef bell

namespace forms::terminfo {

namespace {

// The palette's order (blue before red) against the ANSI colours' (red before blue); setf
// and setb count in the palette's own order.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// tigetstr answers null for a capability the description lacks and (char*)-1 for a name that is no
// string capability; both become nullptr here, so callers need one test. The string belongs to the
// library: never free it or keep it past unload().
const char* raw(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return nullptr;
  return s;
}

// A capability without its padding ("$<50>", a delay for the terminal that only the library's
// own output routine would honour): written as it stands it would show as text.
std::string unpadded(const char* s) {
  std::string out = s != nullptr ? s : "";
  // The search resumes where the erased text was, or two bytes on when the "$<" was no delay, so
  // it always advances. "A$<5>B$<x>" loses four bytes at 1 and becomes "AB$<x>", whose "$<x>"
  // stays.
  for (std::size_t at = out.find("$<"); at != std::string::npos; at = out.find("$<", at)) {
    const std::size_t end = out.find('>', at);
    if (end == std::string::npos) break;
    const bool delay = std::all_of(
        out.begin() + static_cast<std::ptrdiff_t>(at + 2),
        out.begin() + static_cast<std::ptrdiff_t>(end),
        [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '/'; });
    if (delay) {
      out.erase(at, end + 1 - at);
    } else {
      at += 2;
    }
  }
  return out;
}

std::string expand(const char* cap, long a) {
  if (cap == nullptr) return {};
  // tiparm returns a buffer that its next call overwrites; the copy made by unpadded() is what
  // lets callers hold several expansions at once.
  return unpadded(tiparm(cap, a));
}

std::string expand(const char* cap, long a, long b) {
  if (cap == nullptr) return {};
  return unpadded(tiparm(cap, a, b));
}

// A table of one capability per distance 1..n, the one-step form where that is shorter.
std::vector<std::string> distances(const char* many, const char* one, int n) {
  // One entry more than n, so that a distance is its own index; entry 0 stays empty. n must be at
  // least 1, because table[1] is used below.
  std::vector<std::string> table(static_cast<std::size_t>(n + 1));
  if (many == nullptr && one == nullptr) return {};
  for (int d = 1; d <= n; ++d) table[static_cast<std::size_t>(d)] = expand(many, d);
  if (one != nullptr) {
    std::string& step = table[1];
    // An empty step means there is no parameterised form: then only distance 1 gets a string.
    // Otherwise the shorter wins, as ESC [ A (three bytes) does over ESC [ 1 A (four).
    if (const std::string plain = unpadded(one); step.empty() || plain.size() < step.size())
      step = plain;
  }
  return table;
}

// "CSI digits and semicolons m": such colour sequences may be joined into one.
bool isPlainSgr(const std::string& s) {
  // Four bytes is the least that has a digit or semicolon between "ESC [" and "m", so the bare
  // "ESC [ m" does not count.
  if (s.size() < 4 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
  return std::all_of(s.begin() + 2, s.end() - 1,
                     [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

void fillColours(TerminalCaps& caps) {
  const int colours = tigetnum(const_cast<char*>("colors"));
  const char* setaf = raw("setaf");
  const char* setab = raw("setab");
  const char* setf = raw("setf");
  const char* setb = raw("setb");
  const bool ansi = setaf != nullptr && setab != nullptr;
  // The library's negative answers for a missing number also fall under 8. Either pair must be
  // complete, so that foreground and background count colours in the same order.
  if (colours < 8 || (!ansi && (setf == nullptr || setb == nullptr))) {
    caps.colours = TerminalCaps::Colours::None;
    return;
  }
  caps.colours = colours >= 16 ? TerminalCaps::Colours::Sixteen : TerminalCaps::Colours::Eight;
  const int count = caps.colours == TerminalCaps::Colours::Sixteen ? 16 : 8;
  bool plain = true;
  for (int p = 0; p < count; ++p) {
    const auto i = static_cast<std::size_t>(p);
    // The low three bits pick the hue and bit 8 the bright half. Palette colour 12 is
    // kAnsiColour[4] + 8 = 9 for setaf, but stays 12 for setf.
    const int n = ansi ? kAnsiColour[p & 7] + (p & 8) : p;
    caps.foreground[i] = expand(ansi ? setaf : setf, n);
    caps.background[i] = expand(ansi ? setab : setb, n);
    plain = plain && isPlainSgr(caps.foreground[i]) && isPlainSgr(caps.background[i]);
  }
  caps.mergeColours = plain;
}

// Expands "rep" for every run length with two different glyphs to find the byte that holds the
// glyph. The table is built aside and handed over only at the end, so an unsuitable capability
// leaves the fields as they were.
void fillRepeat(TerminalCaps& caps) {
  const char* rep = raw("rep");
  if (rep == nullptr) return;
  std::vector<std::string> table(kScreenCols + 1);
  std::size_t at = std::string::npos;
  for (int n = 1; n <= kScreenCols; ++n) {
    // The glyph's place is where two glyphs' expansions differ, in one byte only.
    std::string x = expand(rep, 'x', n), y = expand(rep, 'y', n);
    if (x.size() != y.size()) return;
    std::size_t differ = std::string::npos, count = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (x[i] != y[i]) {
        differ = i;
        ++count;
      }
    }
    // The glyph must sit at the same offset for every length, since one repeatGlyphAt serves the
    // whole table. A form with the count in front fails at n = 10, where the second digit moves
    // the glyph along.
    if (count != 1 || (at != std::string::npos && differ != at)) return;
    at = differ;
    // The stored string still has 'x' at that offset, as a placeholder for the real glyph.
    table[static_cast<std::size_t>(n)] = std::move(x);
  }
  caps.repeat = std::move(table);
  caps.repeatGlyphAt = at;
}

}  // namespace

bool load(const char* termType, int fd) {
  int error = 0;
  // Passing &error matters: without it setupterm prints a message and exits the program on
  // failure.
  return setupterm(termType, fd, &error) == OK;
}

void unload() {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

int number(const char* name) {
  // The library's negative answers pass through: -1 for a number the description lacks, -2 for a
  // name that is no number capability.
  return tigetnum(const_cast<char*>(name));
}

bool flag(const char* name) {
  return tigetflag(const_cast<char*>(name)) > 0;
}

std::string string(const char* name) {
  return unpadded(raw(name));
}

TerminalCaps caps(bool utf8) {
  TerminalCaps caps;
  if (const char* cup = raw("cup")) {
    caps.cursorTo.resize(kScreenRows * kScreenCols);
    for (int r = 0; r < kScreenRows; ++r) {
      for (int c = 0; c < kScreenCols; ++c) {
        caps.cursorTo[static_cast<std::size_t>(r * kScreenCols + c)] = expand(cup, r, c);
      }
    }
  }
  if (const char* hpa = raw("hpa")) {
    for (int c = 0; c < kScreenCols; ++c) caps.toColumn.push_back(expand(hpa, c));
  }
  if (const char* vpa = raw("vpa")) {
    for (int r = 0; r < kScreenRows; ++r) caps.toRow.push_back(expand(vpa, r));
  }
  caps.right = distances(raw("cuf"), raw("cuf1"), kScreenCols);
  caps.left = distances(raw("cub"), raw("cub1"), kScreenCols);
  caps.up = distances(raw("cuu"), raw("cuu1"), kScreenRows);
  caps.down = distances(raw("cud"), raw("cud1"), kScreenRows);
  caps.carriageReturn = string("cr");

  fillColours(caps);
  caps.bold = string("bold");
  caps.reverse = string("rev");
  caps.resetAttributes = string("sgr0");

  caps.backgroundErase = flag("bce");
  caps.clearScreen = string("clear");
  caps.eraseToEnd = string("el");
  if (const char* ech = raw("ech")) caps.eraseChars = distances(ech, nullptr, kScreenCols);
  fillRepeat(caps);

  caps.enterAlternate = string("smacs");
  caps.leaveAlternate = string("rmacs");
  // A character set that could not be left again must not be entered.
  if (caps.leaveAlternate.empty()) caps.enterAlternate.clear();
  caps.resetLeavesAlternateCharset =
      !caps.leaveAlternate.empty() &&
      caps.resetAttributes.find(caps.leaveAlternate) != std::string::npos;
  fillGlyphs(caps, utf8, string("acsc"));

  caps.showCursor = string("cnorm");
  caps.hideCursor = string("civis");
  caps.bell = string("bel");
  if (caps.bell.empty()) caps.bell = string("flash");
  // With xenl the terminal holds the wrap back until the next character, so only "am" without it
  // moves the cursor on at once.
  caps.lastColumnWraps = flag("am") && !flag("xenl");
  caps.autoMarginsOff = string("rmam");
  caps.autoMarginsOn = string("smam");
  return caps;
}

}  // namespace forms::terminfo
