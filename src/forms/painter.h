#pragma once
// Drawing into the cell grid, clipped to a rectangle. All coordinates are screen cells.

#include <climits>
#include <cstdint>
#include <string_view>

#include "forms/cell.h"
#include "forms/control.h"
#include "forms/label.h"

namespace forms {

// Box-drawing glyphs of code page 437.
namespace glyph {
inline constexpr std::uint8_t Horizontal = 0xC4, Vertical = 0xB3;
inline constexpr std::uint8_t TopLeft = 0xDA, TopRight = 0xBF, BottomLeft = 0xC0,
                              BottomRight = 0xD9;
inline constexpr std::uint8_t DoubleHorizontal = 0xCD, DoubleVertical = 0xBA;
inline constexpr std::uint8_t DoubleTopLeft = 0xC9, DoubleTopRight = 0xBB, DoubleBottomLeft = 0xC8,
                              DoubleBottomRight = 0xBC;
inline constexpr std::uint8_t LeftTee = 0xC3, RightTee = 0xB4;
inline constexpr std::uint8_t Shade = 0xB1, Block = 0xDB, ArrowUp = 0x1E, ArrowDown = 0x1F;
}  // namespace glyph

class Damage;

class Painter {
 public:
  // only: where given, just its marked cells (inside clip) are drawn.
  Painter(Grid& grid, Rect clip, const Damage* only = nullptr);
  // A painter for the part of this one's clip that lies in r.
  Painter within(Rect r) const;
  Rect clip() const { return clip_; }
  Grid& grid() const { return grid_; }
  // Whether a cell is drawn by this painter, and whether any cell of r is.
  bool draws(int row, int col) const;
  bool drawsAny(Rect r) const;

  // Inline: every cell drawn goes through here at each frame.
  void put(int row, int col, std::uint8_t glyph, std::uint8_t fg, std::uint8_t bg) {
    if (!clip_.contains(row, col) || (only_ != nullptr && !marked(row, col))) return;
    grid_.at(row, col) = Cell{glyph == 0 ? std::uint8_t{' '} : glyph, fg, bg};
  }
  // Raw bytes, one cell each, cut at maxWidth cells.
  void text(int row, int col, std::string_view bytes, std::uint8_t fg, std::uint8_t bg,
            int maxWidth = INT_MAX);
  // A caption with "&" markers: the marker is not drawn, the letter after it in accentFg.
  void caption(int row, int col, std::string_view caption, std::uint8_t fg, std::uint8_t bg,
               std::uint8_t accentFg, int maxWidth = INT_MAX);
  void fill(Rect r, std::uint8_t glyph, std::uint8_t fg, std::uint8_t bg);
  // The outline of r in single or double lines (Border::None draws nothing).
  void box(Rect r, Border border, std::uint8_t fg, std::uint8_t bg);

 private:
  bool marked(int row, int col) const;
  Grid& grid_;
  Rect clip_;
  const Damage* only_;
};

// The shadow of a window or an open menu: the cells right of and below r (inside the painter's
// clip) keep their glyphs and turn dark grey on black.
void paintShadow(const Painter& painter, Rect r);

}  // namespace forms

#include "forms/damage.h"

namespace forms {

inline bool Painter::marked(int row, int col) const {
  return only_->contains(row, col);
}

}  // namespace forms
