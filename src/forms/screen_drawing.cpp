// Drawing the screen: only the marked cells of the grid are painted again, every layer in
// order but each only into those cells, so what lies above a changed control stays above it.

#include <cstring>
#include <string>
#include <type_traits>

#include "forms/application.h"
#include "forms/painter.h"

namespace forms {

namespace {

std::string describe(const Cell& c) {
  return "glyph " + std::to_string(c.glyph) + " colours " + std::to_string(c.fg) + "/" +
         std::to_string(c.bg);
}

// A window's cells with its shadow.
Rect withShadow(Rect r) {
  return {r.row, r.col, r.height + 1, r.width + 1};
}

}  // namespace

void Application::paintCells(Grid& grid, const Damage* only) const {
  Painter screen(grid, only != nullptr ? only->bounds() : Rect{0, 0, kScreenRows, kScreenCols},
                 only);
  // A window fills every cell of its bounds: the screen and the windows below one that holds
  // every cell to draw are not drawn, nor what their open drop-down lists show.
  std::size_t lowest = 0;
  bool covered = false;
  for (std::size_t i = 0; i < zOrder_.size(); ++i) {
    const Form& f = *zOrder_[i];
    if (!f.topLayer_ && intersection(f.bounds(), screen.clip()) == screen.clip()) {
      lowest = i;
      covered = true;
    }
  }
  if (!covered) screen.fill(screen.clip(), ' ', LightGrey, Black);
  // An open drop-down list lies on top of its own window and those below it, not of windows
  // shown later; message boxes lie above the menu.
  auto layer = [&](bool top) {
    for (std::size_t i = top ? 0 : lowest; i < zOrder_.size(); ++i) {
      const Form* f = zOrder_[i];
      if (f->topLayer_ != top) continue;
      if (screen.drawsAny(withShadow(f->bounds()))) f->paint(screen);
      f->paintPopups(screen);
    }
  };
  layer(false);
  paintMenu(screen);
  layer(true);
}

std::vector<Rect> Application::overlays() const {
  std::vector<Rect> out;
  for (const Form* f : zOrder_)
    if (const DropDown* dd = f->openDropDown()) out.push_back(dd->popupRect());
  if (menuForm_ != nullptr) out.push_back(withShadow(menuBox()));
  return out;
}

void Application::drawDamage() {
  // Open lists and menus are small and change with every key they take: they are drawn at
  // each frame, and where one stood before is drawn again when it closes or moves.
  std::vector<Rect> now = overlays();
  for (const Rect& r : overlays_) invalidate(r);
  for (const Rect& r : now) invalidate(r);
  overlays_ = std::move(now);
  // A control that settles its rows while drawn (a directory list) marks itself again; that
  // is drawn at once, in a further pass.
  for (int pass = 0; pass < 3 && !damage_.empty(); ++pass) {
    const Damage cells = damage_;
    damage_.clear();
    paintCells(grid_, &cells);
  }
  grid_.caret = Caret{};
  if (const Form* top = activeForm(); top != nullptr && menuForm_ == nullptr)
    grid_.caret = top->caret();
}

void Application::checkDrawing() const {
  Grid full;
  paintCells(full, nullptr);
  // A cell is its three bytes: one compare of the whole grid, and the cells only to say where.
  static_assert(std::has_unique_object_representations_v<Cell>);
  if (std::memcmp(grid_.cells.data(), full.cells.data(), sizeof full.cells) == 0) return;
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c)
      if (!(grid_.at(r, c) == full.at(r, c)))
        throw DrawingMismatch("the frame drawn in part differs from a full repaint at row " +
                              std::to_string(r) + ", column " + std::to_string(c) + ": " +
                              describe(grid_.at(r, c)) + " where the full repaint has " +
                              describe(full.at(r, c)));
}

}  // namespace forms
