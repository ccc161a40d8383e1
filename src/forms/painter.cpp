/*
 * Writes glyph and colour cells into the grid, keeping each write inside the clip rectangle and,
 * where a Damage is given, to its marked cells. A single cell is tested on its own by put, while
 * text and fill first cut their range to the clip and then write to the grid directly. Captions
 * and boxes are built from those calls, and the shadow recolours cells that are already drawn, so
 * it has to come after whatever lies beneath it.
 */
#include "forms/painter.h"

#include <algorithm>

#include "forms/damage.h"

namespace forms {

// Cutting the clip to the screen here is what lets text and fill index the grid without a bounds
// test of their own. The grid and the Damage are held by reference and pointer, so both must
// outlive the painter.
Painter::Painter(Grid& grid, Rect clip, const Damage* only)
    : grid_(grid), clip_(intersection(clip, {0, 0, kScreenRows, kScreenCols})), only_(only) {}

Painter Painter::within(Rect r) const {
  return Painter(grid_, intersection(clip_, r), only_);
}

bool Painter::draws(int row, int col) const {
  return clip_.contains(row, col) && (only_ == nullptr || only_->contains(row, col));
}

bool Painter::drawsAny(Rect r) const {
  const Rect area = intersection(clip_, r);
  return !isEmpty(area) && (only_ == nullptr || only_->intersects(area));
}

void Painter::text(int row, int col, std::string_view bytes, std::uint8_t fg, std::uint8_t bg,
                   int maxWidth) {
  const int n = static_cast<int>(
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(std::max(maxWidth, 0))));
  // The part of the line inside the clip, and nothing where none of it is marked: most lines
  // of a frame drawn in part are not.
  if (row < clip_.row || row >= clip_.row + clip_.height) return;
  // Both ends are cut, and c - col below still finds the right byte: five bytes at column -2 with
  // a clip from column 0 draw bytes 2 to 4 in columns 0 to 2.
  const int from = std::max(col, clip_.col);
  const int to = std::min(col + n, clip_.col + clip_.width);
  if (from >= to || (only_ != nullptr && !only_->anyIn(row, from, to - from))) return;
  for (int c = from; c < to; ++c) {
    if (only_ != nullptr && !marked(row, c)) continue;
    const auto glyph = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(c - col)]);
    grid_.at(row, c) = Cell{glyph == 0 ? std::uint8_t{' '} : glyph, fg, bg};
  }
}

void Painter::caption(int row, int col, std::string_view caption, std::uint8_t fg, std::uint8_t bg,
                      std::uint8_t accentFg, int maxWidth) {
  // x counts cells drawn and i bytes read, so a marker uses up none of maxWidth: "&File" takes
  // four cells, with the F in accentFg. An "&" as the last byte has no letter to mark and is drawn
  // as it is.
  int x = 0;
  bool marked = false;
  bool accentUsed = false;
  for (std::size_t i = 0; i < caption.size() && x < maxWidth; ++i) {
    char c = caption[i];
    // "&&" stands for a literal ampersand; the first single "&" marks the access letter.
    if (c == '&' && !marked && i + 1 < caption.size()) {
      if (caption[i + 1] == '&') {
        put(row, col + x++, '&', fg, bg);
        ++i;
        continue;
      }
      marked = true;
      continue;
    }
    bool accent = marked && !accentUsed;
    if (accent) accentUsed = true;
    put(row, col + x++, static_cast<std::uint8_t>(c), accent ? accentFg : fg, bg);
  }
}

void Painter::fill(Rect r, std::uint8_t glyph, std::uint8_t fg, std::uint8_t bg) {
  const Rect area = intersection(clip_, r);
  if (isEmpty(area)) return;
  const Cell cell{glyph == 0 ? std::uint8_t{' '} : glyph, fg, bg};
  auto run = [&](int row, int col, int n) {
    // Field by field: a cell is three bytes, and copied whole it is a call to memcpy per cell
    // where the address sanitizer checks every copy.
    for (Cell *c = &grid_.at(row, col), *end = c + n; c != end; ++c) {
      c->glyph = cell.glyph;
      c->fg = cell.fg;
      c->bg = cell.bg;
    }
  };
  if (only_ == nullptr) {
    for (int y = area.row; y < area.row + area.height; ++y) run(y, area.col, area.width);
  } else {
    only_->eachRun(area, run);
  }
}

void Painter::box(Rect r, Border border, std::uint8_t fg, std::uint8_t bg) {
  if (border == Border::None || r.height <= 0 || r.width <= 0) return;
  bool dbl = border == Border::Double;
  std::uint8_t h = dbl ? glyph::DoubleHorizontal : glyph::Horizontal;
  std::uint8_t v = dbl ? glyph::DoubleVertical : glyph::Vertical;
  // bottom and right are the last cells inside r: row 2 with height 5 gives bottom 6, and the
  // sides run over rows 3 to 5, leaving the corners to the puts at the end.
  int bottom = r.row + r.height - 1;
  int right = r.col + r.width - 1;
  fill({r.row, r.col + 1, 1, r.width - 2}, h, fg, bg);
  fill({bottom, r.col + 1, 1, r.width - 2}, h, fg, bg);
  for (int y = r.row + 1; y < bottom; ++y) {
    put(y, r.col, v, fg, bg);
    put(y, right, v, fg, bg);
  }
  put(r.row, r.col, dbl ? glyph::DoubleTopLeft : glyph::TopLeft, fg, bg);
  put(r.row, right, dbl ? glyph::DoubleTopRight : glyph::TopRight, fg, bg);
  put(bottom, r.col, dbl ? glyph::DoubleBottomLeft : glyph::BottomLeft, fg, bg);
  put(bottom, right, dbl ? glyph::DoubleBottomRight : glyph::BottomRight, fg, bg);
}

// For r at row 2, column 4, 3 high and 10 wide, the first loop shades column 14 on rows 3 to 5 and
// the second row 5 from column 5 to 13. The draws test must come first, as grid().at goes past the
// clip.
void paintShadow(const Painter& painter, Rect r) {
  auto shade = [&painter](int row, int col) {
    if (!painter.draws(row, col)) return;
    Cell& cell = painter.grid().at(row, col);
    cell.fg = DarkGrey;
    cell.bg = Black;
  };
  for (int y = r.row + 1; y <= r.row + r.height; ++y) shade(y, r.col + r.width);
  for (int x = r.col + 1; x < r.col + r.width; ++x) shade(r.row + r.height, x);
}

}  // namespace forms
