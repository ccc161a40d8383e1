/*
 * Turns a grid of cells into the bytes that bring a terminal from what it shows to that grid, at
 * the least cost found among the capabilities in caps_. encode() paints the whole screen when its
 * contents are unknown, and otherwise goes row by row to the changed cells. The drawing methods
 * thread a State (cursor, pen, character set) alongside the output, and each choice of bytes
 * relies on it matching the terminal. Sequences can therefore be tried on a copy and measured
 * first. Bytes that reach the terminal by another route must be followed by invalidate().
 */
#include "forms/term/frame_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace forms {

namespace {

// The cost of something that cannot be done. A quarter of the maximum leaves room to add a few
// string lengths without wrapping round to a small number that would win a comparison.
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max() / 4;

// The entry of a table, or nullptr where the terminal lacks it.
const std::string* entry(const std::vector<std::string>& table, int i) {
  // An index outside the table and an empty string both mean that the terminal cannot do it, so
  // callers need only one test, and negative indexes are caught before the cast.
  if (i < 0 || static_cast<std::size_t>(i) >= table.size()) return nullptr;
  const std::string& s = table[static_cast<std::size_t>(i)];
  return s.empty() ? nullptr : &s;
}

std::size_t index(int row, int col) {
  return static_cast<std::size_t>(row * kScreenCols + col);
}

// A cell no grid holds: what the terminal shows there is not known.
constexpr Cell kUnknownCell{0, 0xFF, 0xFF};

// Rows are compared as bytes, eight at a time: most of every compared row is equal.
static_assert(sizeof(Cell) == 3 && std::is_trivially_copyable_v<Cell>);
constexpr int kRowBytes = kScreenCols * static_cast<int>(sizeof(Cell));

// The first column at or after col where the two rows' bytes differ, or kScreenCols.
int firstUnequal(const Cell* a, const Cell* b, int col) {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  // Starting at the cell's own first byte keeps the result from falling before col.
  int at = col * static_cast<int>(sizeof(Cell));
  for (; at + 8 <= kRowBytes; at += 8) {
    std::uint64_t u, v;
    std::memcpy(&u, x + at, 8);
    std::memcpy(&v, y + at, 8);
    if (const std::uint64_t d = u ^ v; d != 0) {
      // The lowest address's byte is the low end of the word on a little-endian machine.
      const int bit =
          std::endian::native == std::endian::little ? std::countr_zero(d) : std::countl_zero(d);
      // Zero bits counted from the lowest address, divided by 8, give the differing byte. With at
      // = 24 and 19 equal bits first, that is byte 26, and 26 / 3 is cell 8.
      return (at + bit / 8) / static_cast<int>(sizeof(Cell));
    }
  }
  // Fewer than eight bytes are left; another whole word would read past the end of the row.
  for (; at < kRowBytes; ++at)
    if (x[at] != y[at]) return at / static_cast<int>(sizeof(Cell));
  return kScreenCols;
}

}  // namespace

FrameEncoder::FrameEncoder(TerminalCaps caps) : caps_(std::move(caps)) {
  // A blank is judged by the bytes sent, so every glyph that this terminal prints as a single
  // space counts, not just the space character.
  for (int g = 0; g < 256; ++g) blank_[static_cast<std::size_t>(g)] = caps_.glyphs[g] == " ";
  if (caps_.mergeColours) {
    merged_.resize(256);
    // Cuts off the two-byte introducer and the final letter: "\x1b[37m" gives "37". With "44" for
    // the background the pair becomes "\x1b[37;44m", 8 bytes instead of 10. It relies on both
    // sequences having that form.
    auto params = [](const std::string& sgr) { return sgr.substr(2, sgr.size() - 3); };
    for (std::size_t f = 0; f < 16; ++f) {
      for (std::size_t b = 0; b < 16; ++b) {
        // An empty sequence has no parameters to cut out, and substr would throw on it.
        if (caps_.foreground[f].empty() || caps_.background[b].empty()) continue;
        merged_[f * 16 + b] =
            "\x1b[" + params(caps_.foreground[f]) + ";" + params(caps_.background[b]) + "m";
      }
    }
  }
  // Each colour pair is mapped once here, at fg * 16 + bg: 7 on 1 is entry 113.
  for (std::uint8_t fg = 0; fg < 16; ++fg)
    for (std::uint8_t bg = 0; bg < 16; ++bg) pens_[fg * 16U + bg] = penFor(fg, bg);
  shown_.cells.fill(kUnknownCell);
}

// Maps a cell's colours to what the terminal can show. With eight colours, foreground 12 becomes 4
// in bold, while background 12 becomes plain 4, so some different cells end up with the same pen.
// Without colours both colour fields are 0, and only bold and reverse tell pens apart.
FrameEncoder::Pen FrameEncoder::penFor(std::uint8_t fg, std::uint8_t bg) const {
  switch (caps_.colours) {
    case TerminalCaps::Colours::Sixteen:
      return {fg, bg, false, false};
    case TerminalCaps::Colours::Eight:
      return {static_cast<std::uint8_t>(fg & 7), static_cast<std::uint8_t>(bg & 7), fg >= 8, false};
    case TerminalCaps::Colours::None:
      break;
  }
  const MonochromeLook look = monochromeLook(fg, bg);
  return {0, 0, look.bold, look.reverse};
}

// Compares the pens rather than the colour numbers, so colours that this terminal cannot tell
// apart cause no redraw. For a blank the text colour and bold do not matter. Only a is tested for
// being blank, so the answer is meaningful where both cells print the same.
bool FrameEncoder::coloursLookAlike(const Cell& a, const Cell& b) const {
  // An unknown cell must match nothing, and its 0xFF is no colour that the table of pens covers.
  if (a.bg == kUnknownCell.bg || b.bg == kUnknownCell.bg) return false;
  const Pen pa = penOf(a), pb = penOf(b);
  if (isBlank(a)) return pa.bg == pb.bg && pa.reverse == pb.reverse;
  return pa == pb;
}

// Unequal bytes only nominate a cell: one that differs in its bytes but looks the same is stepped
// over and the search goes on behind it.
int FrameEncoder::firstChange(int row, int col, const Grid& shown, const Grid& next) const {
  const Cell* a = &shown.at(row, 0);
  const Cell* b = &next.at(row, 0);
  for (;; ++col) {
    col = firstUnequal(a, b, col);
    if (col == kScreenCols || !looksAlike(a[col], b[col])) return col;
  }
}

bool FrameEncoder::penFits(const State& s, const Cell& cell) const {
  if (!s.attributesKnown) return false;
  const Pen want = penOf(cell);
  if (isBlank(cell)) return s.pen.bg == want.bg && s.pen.reverse == want.reverse;
  return s.pen == want;
}

// Bold and reverse are switched on one at a time but off only by the full reset, which takes the
// colours with it. After a reset the recorded pen starts afresh, so the comparisons below send
// again what the reset removed.
void FrameEncoder::appendPen(State& s, Pen to, std::string& out) const {
  Pen& from = s.pen;
  if (!s.attributesKnown || (from.bold && !to.bold) || (from.reverse && !to.reverse)) {
    out += caps_.resetAttributes;
    from = Pen{};
    s.attributesKnown = true;
    // The reset may have switched the character set too. Recording that makes appendCharset()
    // enter the alternate set again where it is needed, which is why callers settle the pen before
    // the character set.
    if (caps_.resetLeavesAlternateCharset) s.alternate = 0;
  }
  if (to.bold && !from.bold) out += caps_.bold;
  if (to.reverse && !from.reverse) out += caps_.reverse;
  from.bold = to.bold;
  from.reverse = to.reverse;
  if (caps_.colours == TerminalCaps::Colours::None) return;
  const bool fg = from.fg != to.fg, bg = from.bg != to.bg;
  if (fg && bg && !merged_.empty()) {
    out += merged_[static_cast<std::size_t>(to.fg) * 16 + to.bg];
  } else {
    if (fg) out += caps_.foreground[to.fg];
    if (bg) out += caps_.background[to.bg];
  }
  from.fg = to.fg;
  from.bg = to.bg;
}

// Picks the cheapest pen that shows the cell correctly. With pen 7 on 1 in bold and a blank of 0
// on 4, the wanted pen becomes 7 on 4 in bold, and only the background goes out; dropping bold
// would have cost a reset and both colours.
void FrameEncoder::fitPen(State& s, const Cell& cell, std::string& out) const {
  if (penFits(s, cell)) return;
  Pen want = penOf(cell);
  if (isBlank(cell) && s.attributesKnown) {
    // A blank needs only its background: the text colour stays as it is where it may.
    if (caps_.colours != TerminalCaps::Colours::None && s.pen.fg != kUnknown) {
      want.fg = s.pen.fg;
      want.bold = s.pen.bold;
    } else if (want.reverse) {
      want.bold = s.pen.bold;
    }
  }
  appendPen(s, want, out);
}

// A negative s.alternate means that the active set is unknown; then even a blank sends the switch,
// so that the state is known from there on.
void FrameEncoder::appendCharset(State& s, std::uint8_t glyph, std::string& out) const {
  if (caps_.enterAlternate.empty()) return;
  const int want = caps_.alternateGlyphs.test(glyph) ? 1 : 0;
  // A blank is the same in both sets.
  if (s.alternate == want || (blank_[glyph] && s.alternate >= 0)) return;
  out += want ? caps_.enterAlternate : caps_.leaveAlternate;
  s.alternate = want;
}

// Finds the shortest way to move the cursor and returns its length: 0 when it is already there,
// kNever when there is no way. With out null it only measures. It leaves s alone, so whoever sends
// the bytes must record the new position, as moveTo() does.
std::size_t FrameEncoder::moveBytes(const State& s, int row, int col, std::string* out) const {
  if (s.row == row && s.col == col) return 0;
  // Candidates: the absolute move, and the vertical and horizontal parts from where it is.
  const std::string* best[3] = {entry(caps_.cursorTo, static_cast<int>(index(row, col))), nullptr,
                                nullptr};
  std::size_t bestSize = best[0] ? best[0]->size() : kNever;
  auto consider = [&](const std::string* a, const std::string* b, const std::string* c) {
    std::size_t size = (a ? a->size() : 0) + (b ? b->size() : 0) + (c ? c->size() : 0);
    // Strictly shorter, so a tie keeps the earlier candidate, beginning with the absolute move.
    if (size < bestSize) {
      bestSize = size;
      best[0] = a;
      best[1] = b;
      best[2] = c;
    }
  };
  const std::string* cr = caps_.carriageReturn.empty() ? nullptr : &caps_.carriageReturn;
  // Relative moves need a known row and column. From past the last column the column is no base to
  // count from, so only the candidates that begin with a carriage return apply.
  if (s.row >= 0 && (s.col >= 0 || (s.col == kPastEnd && cr != nullptr))) {
    const std::string* vertical = nullptr;
    bool verticalOk = true;
    if (row != s.row) {
      const std::string* step =
          row > s.row ? entry(caps_.down, row - s.row) : entry(caps_.up, s.row - row);
      const std::string* to = entry(caps_.toRow, row);
      vertical = step && (!to || step->size() <= to->size()) ? step : to;
      // The row has to change but nothing can change it; going on would treat the null as "no
      // vertical part needed" and end up in the wrong row.
      verticalOk = vertical != nullptr;
    }
    if (verticalOk) {
      if (s.col >= 0) {
        if (col == s.col) consider(vertical, nullptr, nullptr);
        const std::string* across = col > s.col   ? entry(caps_.right, col - s.col)
                                    : col < s.col ? entry(caps_.left, s.col - col)
                                                  : nullptr;
        if (across != nullptr) consider(vertical, across, nullptr);
        if (const std::string* to = entry(caps_.toColumn, col)) consider(vertical, to, nullptr);
      }
      if (cr != nullptr) {
        if (col == 0) {
          // The return goes first, so a cursor past the last column is back inside the line before
          // it changes rows. To reach column 0 of the next row, "\r\n" would take 2 bytes where
          // "\x1b[5;1H" takes 6.
          consider(cr, vertical, nullptr);
        } else if (const std::string* r = entry(caps_.right, col)) {
          consider(cr, vertical, r);
        }
      }
    }
  }
  if (bestSize == kNever) return kNever;
  if (out != nullptr) {
    for (const std::string* part : best)
      if (part) *out += *part;
  }
  return bestSize;
}

void FrameEncoder::moveTo(State& s, int row, int col, std::string& out) const {
  // Without a way to move, nothing is sent and s keeps the old position. CursesTerminal refuses a
  // terminal whose cursorTo is empty.
  if (moveBytes(s, row, col, &out) != kNever) {
    s.row = row;
    s.col = col;
  }
}

// Records where printing up to col leaves the cursor. Past the last column it is at the start of
// the next row on a terminal that wraps at once, and held at the edge (kPastEnd) on others. After
// the bottom row of a wrapping terminal the position counts as lost.
void FrameEncoder::advance(State& s, int row, int col) const {
  if (col < kScreenCols) {
    s.row = row;
    s.col = col;
  } else if (caps_.lastColumnWraps && row + 1 < kScreenRows) {
    s.row = row + 1;
    s.col = 0;
  } else {
    s.row = row;
    s.col = caps_.lastColumnWraps ? kNowhere : kPastEnd;
  }
}

// Draws the run of like cells that starts at col and returns the column up to which the row is now
// right. Printing and repeating move the cursor there, erasing does not; encodeRow() notices the
// difference by comparing s with the returned column.
int FrameEncoder::drawRun(int row, int col, const Grid& shown, const Grid& next, State& s,
                          std::string& out) const {
  const Cell& cell = next.at(row, col);
  const std::string& bytes = caps_.glyphs[cell.glyph];
  // The bottom right cell of a terminal that wraps at once scrolls the screen: it is written
  // with the margins off, or not at all.
  const bool scrolls = caps_.lastColumnWraps && row == kScreenRows - 1;
  const int end = scrolls ? kScreenCols - 1 : kScreenCols;
  if (scrolls && col == end) {
    if (caps_.autoMarginsOff.empty() || caps_.autoMarginsOn.empty()) return col + 1;
    fitPen(s, cell, out);
    appendCharset(s, cell.glyph, out);
    out += caps_.autoMarginsOff;
    out += bytes;
    out += caps_.autoMarginsOn;
    s.row = s.col = kNowhere;
    return col + 1;
  }
  int n = 1;
  while (col + n < end && looksSame(next.at(row, col + n), cell)) ++n;
  // A blank run to the end of the line may be erased, whatever the terminal shows there.
  bool toEnd = col + n == end;
  // Erasing to the end of the line also covers the bottom right cell that the run leaves out, so
  // that cell must look the same as well.
  if (toEnd && end < kScreenCols) toEnd = looksSame(next.at(row, kScreenCols - 1), cell);

  // The colours and the character set go out whichever way the run is drawn.
  State after = s;
  // Worked out on a copy, since the choices below depend on the character set in force. These
  // bytes are common to all the ways and so stay out of the cost.
  fitPen(after, cell, out);
  appendCharset(after, cell.glyph, out);

  enum class Way { Print, Repeat, EraseLine, EraseChars };
  Way way = Way::Print;
  std::size_t cost = static_cast<std::size_t>(n) * bytes.size();
  const std::string* repeat = entry(caps_.repeat, n);
  // Not in the alternate set: a terminal may not repeat what it drew from there.
  if (n > 1 && repeat && bytes.size() == 1 && after.alternate != 1 && repeat->size() < cost) {
    way = Way::Repeat;
    cost = repeat->size();
  }
  if (isBlank(cell) && caps_.backgroundErase) {
    if (toEnd && !caps_.eraseToEnd.empty() && caps_.eraseToEnd.size() < cost) {
      way = Way::EraseLine;
      cost = caps_.eraseToEnd.size();
    }
    if (const std::string* erase = entry(caps_.eraseChars, n); erase && col + n < kScreenCols) {
      State moved = after;
      moved.row = row;
      moved.col = col;
      // Erasing leaves the cursor at the start of the run, so the hop over it counts too. For 20
      // blanks, "\x1b[20X" and "\x1b[20C" make 10 bytes against 20 printed. If no hop exists,
      // kNever rules this way out.
      const std::size_t hop = moveBytes(moved, row, col + n, nullptr);
      if (erase->size() + hop < cost) {
        way = Way::EraseChars;
        cost = erase->size() + hop;
      }
    }
  }
  // Printed cells after this one go round again, so that cells already shown can be skipped.
  if (way == Way::Print && n > 1) {
    // Shortens a printed run at its first cell that is already right: with a run of 6 from column
    // 10 and column 13 already shown, n becomes 3. encodeRow() then weighs printing over that cell
    // against moving past it.
    for (int c = col + 1; c < col + n; ++c) {
      if (looksSame(shown.at(row, c), next.at(row, c))) {
        n = c - col;
        break;
      }
    }
  }

  s = after;
  switch (way) {
    case Way::Print:
      for (int i = 0; i < n; ++i) out += bytes;
      advance(s, row, col + n);
      return col + n;
    case Way::Repeat: {
      // The position is taken before appending, because the table's string holds a placeholder
      // that is overwritten with the real glyph.
      const std::size_t at = out.size() + caps_.repeatGlyphAt;
      out += *repeat;
      out[at] = bytes[0];
      advance(s, row, col + n);
      return col + n;
    }
    case Way::EraseLine:
      // The cursor stays at col while the whole row counts as done, so s.row and s.col are left as
      // they are.
      out += caps_.eraseToEnd;
      return kScreenCols;
    case Way::EraseChars:
      out += *entry(caps_.eraseChars, n);
      return col + n;
  }
  return col + n;
}

// The cost of passing over cells by printing them again, or kNever as soon as one needs another
// pen or character set. Blanks go with either set.
std::size_t FrameEncoder::reprintBytes(const State& s, int row, int from, int to,
                                       const Grid& next) const {
  std::size_t print = 0;
  for (int c = from; c < to; ++c) {
    const Cell& cell = next.at(row, c);
    const bool sameSet = caps_.enterAlternate.empty() || blank_[cell.glyph] ||
                         s.alternate == (caps_.alternateGlyphs.test(cell.glyph) ? 1 : 0);
    if (!penFits(s, cell) || !sameSet) return kNever;
    print += caps_.glyphs[cell.glyph].size();
  }
  return print;
}

// Only for a range that reprintBytes() has accepted, since no pen or character set is sent here.
// Both callers stop before the last column, so the cursor stays in this row.
void FrameEncoder::reprint(State& s, int row, int from, int to, const Grid& next,
                           std::string& out) const {
  for (int c = from; c < to; ++c) out += caps_.glyphs[next.at(row, c).glyph];
  s.row = row;
  s.col = to;
}

void FrameEncoder::enterRow(State& s, int row, int col, const Grid& next, std::string& out) const {
  // From a line above: a return, the lines down, and the cells before col printed again,
  // where that is shorter than any move.
  const std::string* down = s.row >= 0 && s.row < row ? entry(caps_.down, row - s.row) : nullptr;
  const bool returns = !caps_.carriageReturn.empty() && (s.col >= 0 || s.col == kPastEnd);
  if (down != nullptr && returns && col > 0) {
    // The cells before col already look right, since col is the row's first change, so printing
    // them again alters nothing. A return, a line down and three one-byte cells make 5 bytes,
    // against 6 for "\x1b[5;4H".
    const std::size_t print = reprintBytes(s, row, 0, col, next);
    if (print != kNever &&
        caps_.carriageReturn.size() + down->size() + print < moveBytes(s, row, col, nullptr)) {
      out += caps_.carriageReturn;
      out += *down;
      reprint(s, row, 0, col, next, out);
      return;
    }
  }
  moveTo(s, row, col, out);
}

// The outer loop jumps to the next change; the inner one carries on for as long as the cursor is
// really at col. Leaving the inner loop is how a move gets sent, because the outer loop then
// searches again from col and calls moveTo().
void FrameEncoder::encodeRow(int row, const Grid& shown, const Grid& next, State& s,
                             std::string& out) const {
  int col = 0;
  bool first = true;
  while (col < kScreenCols) {
    col = firstChange(row, col, shown, next);
    if (col == kScreenCols) return;
    if (first) {
      enterRow(s, row, col, next, out);
      first = false;
    } else {
      moveTo(s, row, col, out);
    }
    while (col < kScreenCols) {
      if (!looksSame(shown.at(row, col), next.at(row, col))) {
        col = drawRun(row, col, shown, next, s, out);
        if (s.row != row || s.col != col) break;  // erased, or the cursor went elsewhere
        continue;
      }
      // Cells already shown: printed again where that is shorter than a move over them.
      const int gap = firstChange(row, col, shown, next);
      if (gap == kScreenCols) return;
      const std::size_t print = reprintBytes(s, row, col, gap, next);
      // A tie goes to printing. After the break col still stands on an unchanged cell, and the
      // outer loop finds the gap's end again.
      if (print == kNever || print > moveBytes(s, row, gap, nullptr)) break;
      reprint(s, row, col, gap, next, out);
      col = gap;
    }
  }
}

// encode() passes shown_ as both shown and takes. That works because a row is copied only after it
// has been encoded, and encodeRow() reads no other row. The copy also takes over byte differences
// that made no visible change.
void FrameEncoder::encodeRows(const Grid& shown, const Grid& next, State& s, std::string& out,
                              Grid* takes) const {
  for (int row = 0; row < kScreenRows; ++row) {
    const Cell* nextRow = &next.cells[index(row, 0)];
    if (std::memcmp(&shown.cells[index(row, 0)], nextRow, kRowBytes) == 0) continue;
    encodeRow(row, shown, next, s, out);
    if (takes != nullptr) std::memcpy(&takes->cells[index(row, 0)], nextRow, kRowBytes);
  }
}

void FrameEncoder::paintWhole(const Grid& grid, std::string& out) {
  Grid unknown;
  unknown.cells.fill(kUnknownCell);
  if (!caps_.backgroundErase || caps_.clearScreen.empty()) {
    // The cleared screen has the terminal's own colours, which match no cell: all are drawn.
    State s = state_;
    std::string bytes;
    if (!caps_.clearScreen.empty()) {
      appendPen(s, {}, bytes);  // the reset; the pen is then known to be plain
      s.pen = Pen{};
      bytes += caps_.clearScreen;
      // Clearing the screen also puts the cursor in the top left corner.
      s.row = s.col = 0;
    }
    encodeRows(unknown, grid, s, bytes);
    out += bytes;
    state_ = s;
    return;
  }
  // Cleared in the background of one of the commonest blanks, whichever comes out shortest.
  std::array<int, 256> count{};
  std::array<const Cell*, 256> sample{};
  for (const Cell& cell : grid.cells) {
    if (!isBlank(cell)) continue;
    const Pen p = penOf(cell);
    // One key for each look a blank can have: background 1 without reverse is 2, with reverse 3.
    // Backgrounds stay below 16, so the keys stay below 32.
    const std::size_t key = static_cast<std::size_t>(p.bg) * 2 + (p.reverse ? 1 : 0);
    ++count[key];
    if (sample[key] == nullptr) sample[key] = &cell;
  }
  std::vector<std::size_t> keys;
  for (std::size_t k = 0; k < count.size(); ++k)
    if (count[k] > 0) keys.push_back(k);
  std::sort(keys.begin(), keys.end(), [&](std::size_t a, std::size_t b) {
    // The smaller key wins a tie, so the same grid gives the same order of candidates.
    return count[a] != count[b] ? count[a] > count[b] : a < b;
  });
  // Each candidate costs a trial encoding of the whole grid, so there are three at most.
  if (keys.size() > 3) keys.resize(3);
  const Cell plain{' ', LightGrey, Black};
  std::vector<const Cell*> backgrounds;
  for (std::size_t k : keys) backgrounds.push_back(sample[k]);
  // A grid without blanks still needs a colour to clear in.
  if (backgrounds.empty()) backgrounds.push_back(&plain);

  std::string best;
  State bestState;
  bool first = true;
  for (const Cell* background : backgrounds) {
    // Each trial starts from the same real state on a copy; only the winner's bytes and final
    // state are kept. On equal length the commoner background stays.
    State s = state_;
    std::string bytes;
    appendPen(s, penOf(*background), bytes);
    bytes += caps_.clearScreen;
    s.row = s.col = 0;
    Grid cleared;
    // What the terminal shows after the clear, so blanks of this look need no bytes.
    cleared.cells.fill(*background);
    encodeRows(cleared, grid, s, bytes);
    if (first || bytes.size() < best.size()) {
      best = std::move(bytes);
      bestState = s;
      first = false;
    }
  }
  out += best;
  state_ = bestState;
}

void FrameEncoder::placeCaret(const Caret& caret, std::string& out) {
  const bool shown = caret.visible && Grid::contains(caret.row, caret.col);
  if (shown) {
    // Recorded in state_, so the next frame's first move is measured from the caret.
    moveTo(state_, caret.row, caret.col, out);
    if (state_.cursorShown != 1) out += caps_.showCursor;
    state_.cursorShown = 1;
  }
}

void FrameEncoder::encode(const Grid& grid, std::string& out) {
  const Caret& caret = grid.caret;
  const bool caretShown = caret.visible && Grid::contains(caret.row, caret.col);
  // Hidden before any drawing. An unknown visibility also counts as not hidden, so the first frame
  // without a caret sends the sequence.
  if (!caretShown && state_.cursorShown != 0) {
    out += caps_.hideCursor;
    state_.cursorShown = 0;
  }
  if (!known_) {
    paintWhole(grid, out);
    shown_ = grid;
  } else {
    encodeRows(shown_, grid, state_, out, &shown_);
  }
  if (caps_.lastColumnWraps && (caps_.autoMarginsOff.empty() || caps_.autoMarginsOn.empty())) {
    // drawRun() left this cell out, although the row was copied as shown. Marking it unknown keeps
    // later frames from relying on it.
    shown_.at(kScreenRows - 1, kScreenCols - 1) = kUnknownCell;
  }
  known_ = true;
  // Last, because drawing moves the cursor.
  placeCaret(caret, out);
}

// Draws centred text outside the grid, using the terminal's real size. It counts a line's bytes as
// columns: 20 bytes in 80 columns start at column 30, and 3 lines in 25 rows start at row 11.
void FrameEncoder::encodeMessage(const std::vector<std::string>& lines, int rows, int cols,
                                 std::string& out) {
  State& s = state_;
  if (s.cursorShown != 0) out += caps_.hideCursor;
  s.cursorShown = 0;
  appendPen(s, penOf(Cell{' ', LightGrey, Black}), out);
  appendCharset(s, 'A', out);
  out += caps_.clearScreen;
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  const std::string* down = entry(caps_.down, 1);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows; ++i) {
    const std::string& line = lines[i];
    const int col = std::max(0, (cols - static_cast<int>(line.size())) / 2);
    // Rows and columns past the grid's have no table entry: down a line at a time, across
    // by blanks.
    out += caps_.carriageReturn;
    // Counts down from the top row, where the clear left the cursor: top steps for the first line,
    // then one for each further line.
    for (int r = 0; r < (i == 0 ? top : 1); ++r) out += down ? *down : std::string("\n");
    out.append(static_cast<std::size_t>(col), ' ');
    // Cut at the right edge, so that a long line does not wrap and push the following ones down.
    out.append(line, 0, static_cast<std::size_t>(std::max(0, cols - col)));
  }
  // The grid is no longer on the screen, so the next encode() paints everything. This also resets
  // state_, to which s refers, so what is still known has to be set again afterwards. The cursor
  // position stays unknown.
  invalidate();
  s.attributesKnown = true;  // as the message left them
  s.pen = penOf(Cell{' ', LightGrey, Black});
  s.cursorShown = 0;
}

// Forgets the picture and the cursor, pen and character set as well, for when the terminal may
// have changed by itself, as after a resize or a suspend. The next frame then takes nothing for
// granted.
void FrameEncoder::invalidate() {
  known_ = false;
  shown_.cells.fill(kUnknownCell);
  state_ = State{};
}

}  // namespace forms
