#include "forms/painter.h"

#include <algorithm>

#include "forms/damage.h"

namespace forms {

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
  int n = static_cast<int>(
      std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(std::max(maxWidth, 0))));
  for (int i = 0; i < n; ++i) put(row, col + i, static_cast<std::uint8_t>(bytes[i]), fg, bg);
}

void Painter::caption(int row, int col, std::string_view caption, std::uint8_t fg, std::uint8_t bg,
                      std::uint8_t accentFg, int maxWidth) {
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
  if (area.width <= 0) return;
  const Cell cell{glyph == 0 ? std::uint8_t{' '} : glyph, fg, bg};
  for (int y = area.row; y < area.row + area.height; ++y) {
    Cell* first = &grid_.at(y, area.col);
    if (only_ == nullptr || only_->covers(y, area.col, area.width)) {
      std::fill(first, first + area.width, cell);
      continue;
    }
    only_->eachRun(y, area.col, area.width, [&](int col, int n) {
      std::fill(first + (col - area.col), first + (col - area.col) + n, cell);
    });
  }
}

void Painter::box(Rect r, Border border, std::uint8_t fg, std::uint8_t bg) {
  if (border == Border::None || r.height <= 0 || r.width <= 0) return;
  bool dbl = border == Border::Double;
  std::uint8_t h = dbl ? glyph::DoubleHorizontal : glyph::Horizontal;
  std::uint8_t v = dbl ? glyph::DoubleVertical : glyph::Vertical;
  int bottom = r.row + r.height - 1;
  int right = r.col + r.width - 1;
  for (int x = r.col + 1; x < right; ++x) {
    put(r.row, x, h, fg, bg);
    put(bottom, x, h, fg, bg);
  }
  for (int y = r.row + 1; y < bottom; ++y) {
    put(y, r.col, v, fg, bg);
    put(y, right, v, fg, bg);
  }
  put(r.row, r.col, dbl ? glyph::DoubleTopLeft : glyph::TopLeft, fg, bg);
  put(r.row, right, dbl ? glyph::DoubleTopRight : glyph::TopRight, fg, bg);
  put(bottom, r.col, dbl ? glyph::DoubleBottomLeft : glyph::BottomLeft, fg, bg);
  put(bottom, right, dbl ? glyph::DoubleBottomRight : glyph::BottomRight, fg, bg);
}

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
