#include "shell/first.h"

namespace shell {

namespace {

using forms::Align;
using forms::Kind;

// clang-format off
constexpr forms::LayoutRow kFirstLayout[] = {
  // kind        name      idx row col h  w   tab caption
  {Kind::Label, "Label2", -1, 22, 0, 1, 80, 0, "Please wait while file is loading...", -1,
   Align::Centre, forms::Border::None, false},
  {Kind::Label, "Label1", -1, 48, 0, 1, 80, 1,
   "Brannock's Tarvon Order of Battle Editor (VARNEK.EXE)", -1, Align::Centre},
};
// clang-format on

}  // namespace

std::span<const forms::LayoutRow> firstLayout() {
  return kFirstLayout;
}

}  // namespace shell
