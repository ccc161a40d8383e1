/*
 * Holds the About box as a table of rows, which the About constructor hands to build() before it
 * looks the controls up by the names given here, so a renamed row needs the same change there.
 */
#include "shell/about.h"

namespace shell {

namespace {

using forms::Align;
using forms::Border;
using forms::Kind;

// clang-format off
constexpr forms::LayoutRow kAboutLayout[] = {
  // kind          name        idx row col h   w   tab caption
  {Kind::Label,  "Label1",   -1, 3,  3,  3,  56, 1, "VARNEK.EXE vs 1.1F", -1, Align::Centre,
   Border::Double},
  {Kind::Label,  "Label3",   -1, 10, 3,  1,  56, 2,
   "An editor for the Tarvon order-of-battle files", -1, Align::Centre},
  {Kind::Label,  "Label2",   -1, 13, 4,  11, 55, 3,
   "VARNEK edits the units, weapons and formations of the five order-of-battle files "
   "OBBR, OBJA, OBMA, OBPZ and OBUS. Save writes the units and formations into the file "
   "you opened and the weapons into all five files, so every save changes all five. "
   "Bytes the editor does not know are left as they were. Keep a copy of the original "
   "files before you edit them."},
  {Kind::Button, "Command1", -1, 27, 23, 3,  14, 0, "&Close"},
};
// clang-format on

}  // namespace

// The span points into a constant of static storage, so it stays valid for the whole run.
std::span<const forms::LayoutRow> aboutLayout() {
  return kAboutLayout;
}

}  // namespace shell
