/*
 * Holds the open dialog's controls as a constant table, one row each, and hands it out as a
 * read-only view. File1 starts at row 2 and is 15 high, so it ends at row 16 and Pathlabel can
 * start at 17.
 */
#include "shell/open_box.h"

namespace shell {

namespace {

using forms::Align;
using forms::Border;
using forms::Kind;

// clang-format off
constexpr forms::LayoutRow kOpenBoxLayout[] = {
  // kind            name           idx row col h   w   tab caption
  {Kind::FileList,  "File1",       -1, 2,  0,  15, 19, 0,  ""},
  {Kind::DirList,   "Dir1",        -1, 5,  24, 12, 18, 1,  ""},
  {Kind::DriveList, "Drive1",      -1, 2,  24, 1,  18, 2,  ""},
  {Kind::Button,    "Command1",    -1, 6,  49, 3,  12, 3,  "&Ok"},
  {Kind::Button,    "Command2",    -1, 11, 49, 3,  12, 4,  "&Cancel"},
  {Kind::Label,     "Label1",      -1, 1,  1,  1,  19, 5,  "Files:"},
  {Kind::Label,     "Label2",      -1, 4,  24, 1,  18, 6,  "Directories:"},
  {Kind::Label,     "Label3",      -1, 1,  24, 1,  17, 7,  "Disk Drives:"},
  {Kind::Label,     "Pathlabel",   -1, 17, 0,  3,  69, 8,  "", -1, Align::Left, Border::Single},
  {Kind::Label,     "Label4",      -1, 21, 0,  1,  69, 9,  "Contains:", -1, Align::Centre},
  {Kind::Label,     "Description", -1, 22, 0,  3,  69, 10, "", -1, Align::Centre, Border::Single},
};
// clang-format on

}  // namespace

std::span<const forms::LayoutRow> openBoxLayout() {
  // The span takes its length from the array and stays valid for the whole run, as the table has
  // static storage.
  return kOpenBoxLayout;
}

}  // namespace shell
