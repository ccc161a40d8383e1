/*
 * Plays a terminal's byte stream onto a grid of cells and then lists where that grid departs from
 * the expected one. feed() splits the bytes into escape sequences, control bytes and characters;
 * CSI sequences go to control(), which passes colours on to sgr(), and characters go to print().
 * They share the cursor, the current colours, the pending wrap and the last character printed, so
 * the result depends on the order of the input. What the model does not handle is counted and
 * logged by fault(), and parsing goes on.
 */
#include "support/vt_screen.h"

#include <algorithm>

#include "charset/cp437.h"

namespace testing_support {

namespace {

// The header's at() steps 80 cells a row, so kCols has to be 80 for the two to agree.
constexpr int kRows = forms::kScreenRows, kCols = forms::kScreenCols;

// The VT100 line-drawing set, the characters the encoder uses.
char32_t lineDrawing(char c) {
  switch (c) {
    case 'q':
      return U'\u2500';
    case 'x':
      return U'\u2502';
    case 'l':
      return U'\u250C';
    case 'k':
      return U'\u2510';
    case 'm':
      return U'\u2514';
    case 'j':
      return U'\u2518';
    case 't':
      return U'\u251C';
    case 'u':
      return U'\u2524';
    case 'w':
      return U'\u252C';
    case 'v':
      return U'\u2534';
    case 'n':
      return U'\u253C';
    default:
      return static_cast<char32_t>(c);
  }
}

// The terminal's number of each palette colour: the palette has blue where the terminal has
// red.
int terminalColour(std::uint8_t palette) {
  // Bits 0 and 2 change places while bit 1 and the bright bit 8 stay: palette 1 becomes 4, 3
  // becomes 6 and 9 becomes 12.
  static constexpr int kLow[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kLow[palette & 7] + (palette & 8);
}

// Where the box-drawing glyphs have no line-drawing character in the set, they are the same
// lines; double lines are drawn single.
char32_t singleLine(char32_t c) {
  if (c < 0x2550 || c > 0x256C) return c;
  // One entry for each code point from U+2550 to U+256C, in order, with the double and mixed forms
  // of a shape side by side. U+2554 is at index 4 and gives U+250C.
  static constexpr char32_t kShape[] = {
      U'\u2500', U'\u2502', U'\u250C', U'\u250C', U'\u250C', U'\u2510', U'\u2510', U'\u2510',
      U'\u2514', U'\u2514', U'\u2514', U'\u2518', U'\u2518', U'\u2518', U'\u251C', U'\u251C',
      U'\u251C', U'\u2524', U'\u2524', U'\u2524', U'\u252C', U'\u252C', U'\u252C', U'\u2534',
      U'\u2534', U'\u2534', U'\u253C', U'\u253C', U'\u253C'};
  return kShape[c - 0x2550];
}

}  // namespace

VtScreen::VtScreen() : cells_(static_cast<std::size_t>(kRows * kCols)) {}

void VtScreen::fault(const std::string& what) {
  ++faults_;
  faultLog_ += what + "\n";
}

// Filling the last column does not move on yet: the cursor stays there with pendingWrap_ set, and
// the next character starts the new row. So the bottom right cell can be written without a fault;
// one more character after it is a fault and lands at the start of the last row.
void VtScreen::print(char32_t c, bool oneByte) {
  if (pendingWrap_) {
    pendingWrap_ = false;
    col_ = 0;
    if (++row_ == kRows) {
      fault("a write scrolled the screen");
      row_ = kRows - 1;
    }
  }
  Cell& cell = at(row_, col_);
  cell.glyph = c;
  cell.fg = fg_;
  cell.bg = bg_;
  last_ = c;
  lastOneByte_ = oneByte;
  if (col_ == kCols - 1) {
    pendingWrap_ = true;
  } else {
    ++col_;
  }
}

void VtScreen::sgr(const std::vector<int>& params) {
  if (params.empty()) {
    fg_ = bg_ = -1;
    return;
  }
  // Parameters apply from left to right: 0;31 resets both colours and then sets text colour 1,
  // while 31;0 ends with both at -1. Bright codes add 8, so 91 gives 9.
  for (int p : params) {
    if (p == 0) {
      fg_ = bg_ = -1;
    } else if (p >= 30 && p <= 37) {
      fg_ = p - 30;
    } else if (p >= 90 && p <= 97) {
      fg_ = p - 90 + 8;
    } else if (p >= 40 && p <= 47) {
      bg_ = p - 40;
    } else if (p >= 100 && p <= 107) {
      bg_ = p - 100 + 8;
    } else {
      fault("SGR " + std::to_string(p));
    }
  }
}

void VtScreen::control(char final, const std::vector<int>& params, bool privateMode) {
  const int n = params.empty() || params[0] == 0 ? 1 : params[0];
  // Erased cells take the current background and the terminal's own text colour; column from is
  // included, column to is not.
  auto erase = [&](int row, int from, int to) {
    for (int c = from; c < to; ++c) at(row, c) = Cell{U' ', -1, bg_};
  };
  if (privateMode) {
    if ((final == 'h' || final == 'l') && params.size() == 1 && params[0] == 25) {
      cursorVisible_ = final == 'h';
    } else {
      fault(std::string("private mode ") + final);
    }
    return;
  }
  // Colour changes, erasing in the row and repeats leave a pending wrap standing, so a colour set
  // between column 79 and the next character does not stop that character from starting a new row.
  // A cursor move cancels it, and the next character goes where the cursor is.
  if (final != 'b' && final != 'm' && final != 'X' && final != 'K') pendingWrap_ = false;
  switch (final) {
    case 'H':
      // Parameters count from 1 and cells from 0, so 5;10 gives row 4, column 9. A missing or zero
      // one means 1, and values past the edge stop at the last row or column.
      row_ = std::clamp((params.size() > 0 && params[0] ? params[0] : 1) - 1, 0, kRows - 1);
      col_ = std::clamp((params.size() > 1 && params[1] ? params[1] : 1) - 1, 0, kCols - 1);
      break;
    case 'A':
      row_ = std::max(0, row_ - n);
      break;
    case 'B':
      row_ = std::min(kRows - 1, row_ + n);
      break;
    case 'C':
      col_ = std::min(kCols - 1, col_ + n);
      break;
    case 'D':
      col_ = std::max(0, col_ - n);
      break;
    case 'G':
      col_ = std::clamp(n - 1, 0, kCols - 1);
      break;
    case 'd':
      row_ = std::clamp(n - 1, 0, kRows - 1);
      break;
    case 'm':
      sgr(params);
      break;
    case 'K':
      erase(row_, col_, kCols);
      break;
    case 'X':
      erase(row_, col_, std::min(kCols, col_ + n));
      break;
    case 'J':
      if (params.size() == 1 && params[0] == 2) {
        for (int r = 0; r < kRows; ++r) erase(r, 0, kCols);
      } else {
        fault("erase in display other than all");
      }
      break;
    case 'b':
      // Repeated only after a one-byte character, as tmux does.
      if (last_ == 0 || !lastOneByte_) {
        fault("repeat after a character of more than one byte");
        break;
      }
      for (int i = 0; i < n; ++i) print(last_, true);
      break;
    default:
      fault(std::string("CSI ") + final);
  }
}

// Input may be cut anywhere. A break out of the loop leaves i at the start of the unfinished
// sequence or character, and that tail waits in partial_ to be read again from its start: ESC [ 3
// followed in the next feed by 1 m sets text colour 1.
void VtScreen::feed(std::string_view input) {
  std::string bytes = partial_ + std::string(input);
  partial_.clear();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b) {
      if (i + 1 >= bytes.size()) break;
      if (bytes[i + 1] == '(') {
        if (i + 2 >= bytes.size()) break;
        lineDrawing_ = bytes[i + 2] == '0';
        i += 3;
        continue;
      }
      if (bytes[i + 1] != '[') {
        fault("ESC " + std::string(1, bytes[i + 1]));
        i += 2;
        continue;
      }
      std::size_t j = i + 2;
      const bool privateMode = j < bytes.size() && bytes[j] == '?';
      if (privateMode) ++j;
      std::vector<int> params;
      int value = 0;
      bool any = false;
      while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
        if (bytes[j] == ';') {
          params.push_back(value);
          value = 0;
          any = false;
        } else {
          value = value * 10 + (bytes[j] - '0');
          any = true;
        }
        ++j;
      }
      if (j >= bytes.size()) break;
      // Each semicolon has stored the number before it, so the last one is added here: "5;" gives
      // 5 and 0. With neither digits nor semicolons the list stays empty, which sgr() takes as a
      // reset.
      if (any || !params.empty()) params.push_back(value);
      control(bytes[j], params, privateMode);
      i = j + 1;
      continue;
    }
    if (b == '\r') {
      col_ = 0;
      pendingWrap_ = false;
    } else if (b == '\n') {
      pendingWrap_ = false;
      if (row_ + 1 < kRows)
        ++row_;
      else
        fault("a line feed scrolled the screen");
    } else if (b == '\b') {
      pendingWrap_ = false;
      col_ = std::max(0, col_ - 1);
    } else if (b == '\a') {
    } else if (b < 0x20 || b == 0x7f) {
      fault("control byte " + std::to_string(b));
    } else if (b < 0x80) {
      print(lineDrawing_ ? lineDrawing(static_cast<char>(b)) : b, !lineDrawing_);
    } else {
      // The lead byte gives the length and the top bits, and each following byte adds six more: E2
      // 94 80 goes from 2 to 0x94 to 0x2500.
      const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      if (i + static_cast<std::size_t>(length) > bytes.size()) break;
      char32_t c = b & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
      for (int k = 1; k < length; ++k)
        c = (c << 6) | (bytes[i + static_cast<std::size_t>(k)] & 0x3F);
      print(c, false);
      i += static_cast<std::size_t>(length);
      continue;
    }
    ++i;
  }
  if (i < bytes.size()) partial_ = bytes.substr(i);
}

std::string VtScreen::differences(const forms::Grid& grid) const {
  std::string out;
  int count = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const forms::Cell& want = grid.at(r, c);
      const Cell& got = at(r, c);
      char32_t glyph = want.glyph == 0 ? U' ' : charset::cp437ToUnicode(want.glyph);
      const bool blank = glyph == U' ';
      // A background still at -1 matches no palette colour, so a place left unpainted counts as a
      // difference even where a blank is wanted.
      const bool same = singleLine(got.glyph) == singleLine(glyph) &&
                        got.bg == terminalColour(want.bg) &&
                        (blank || got.fg == terminalColour(want.fg));
      if (!same && ++count <= 8) {
        out += std::to_string(r) + "," + std::to_string(c) + ": shows U+" +
               std::to_string(static_cast<unsigned>(got.glyph)) + " " + std::to_string(got.fg) +
               "/" + std::to_string(got.bg) + ", not U+" +
               std::to_string(static_cast<unsigned>(glyph)) + " " +
               std::to_string(terminalColour(want.fg)) + "/" +
               std::to_string(terminalColour(want.bg)) + "\n";
      }
    }
  }
  if (count > 8) out += "and " + std::to_string(count - 8) + " more\n";
  return out;
}

}  // namespace testing_support
