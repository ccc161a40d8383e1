// The formation editor's window, control by control, as it reads on the screen.

#include <array>

#include "formations/groups_layout.h"

namespace formations {

namespace {

using forms::Kind;
using forms::LayoutRow;

// clang-format off
constexpr std::array kLayout{
  //        kind          name            idx row col  h   w tab  caption
  LayoutRow{Kind::ListBox, "ListGroups",   -1,  0, 38, 17, 28,  0, ""},
  LayoutRow{Kind::Label,   "ChangesLabel", -1, 30, 66,  2,  9,  1, "", -1, forms::Align::Left,
            forms::Border::None, false},
  LayoutRow{Kind::Label,   "HelpLabel",     0,  2,  2,  1,  8,  2, "Number:"},
  LayoutRow{Kind::ListBox, "ListUnits",    -1, 17, 38, 17, 28,  3, ""},
  LayoutRow{Kind::Label,   "HelpLabel",     1,  6,  2,  1, 11,  4, "Group Name:"},
  LayoutRow{Kind::Label,   "HelpLabel",     2, 21,  2,  1, 12,  5, "Nationality:"},
  LayoutRow{Kind::Label,   "HelpLabel",     3, 23,  2,  1, 12,  6, "Available:"},
  LayoutRow{Kind::Label,   "HelpLabel",     4, 24,  2,  1, 12,  7, "Unavailable:"},
  LayoutRow{Kind::Label,   "HelpLabel",     5,  9,  2,  1,  8,  8, "Unit 1:"},
  LayoutRow{Kind::Label,   "HelpLabel",     6, 10,  2,  1,  8,  9, "Unit 2:"},
  LayoutRow{Kind::Label,   "HelpLabel",     7, 11,  2,  1,  8, 10, "Unit 3:"},
  LayoutRow{Kind::Label,   "HelpLabel",     8, 12,  2,  1,  8, 11, "Unit 4:"},
  LayoutRow{Kind::Label,   "HelpLabel",     9, 13,  2,  1,  8, 12, "Unit 5:"},
  LayoutRow{Kind::Label,   "HelpLabel",    10, 14,  2,  1,  8, 13, "Unit 6:"},
  LayoutRow{Kind::Label,   "HelpLabel",    11, 15,  2,  1,  8, 14, "Unit 7:"},
  LayoutRow{Kind::Label,   "HelpLabel",    12, 16,  2,  1,  8, 15, "Unit 8:"},
  LayoutRow{Kind::Label,   "HelpLabel",    13, 17,  2,  1,  8, 16, "Unit 9:"},
  LayoutRow{Kind::Label,   "HelpLabel",    14, 18,  2,  1,  8, 17, "Unit 10:"},
  LayoutRow{Kind::Label,   "HelpLabel",    15, 26,  2,  1, 12, 18, "Type:"},
  LayoutRow{Kind::Button,  "Command1",     -1, 30,  2,  3, 13, 19, "&Close"},
  LayoutRow{Kind::TextBox, "Text",          0,  2, 14,  1,  4, 20, "999"},
  LayoutRow{Kind::TextBox, "Text",          1,  6, 14,  1, 16, 21, "999"},
  LayoutRow{Kind::TextBox, "Text",          2,  9, 31,  1,  4, 22, "999"},
  LayoutRow{Kind::TextBox, "Text",          3, 10, 31,  1,  4, 23, "999"},
  LayoutRow{Kind::TextBox, "Text",          4, 11, 31,  1,  4, 24, "999"},
  LayoutRow{Kind::TextBox, "Text",          5, 12, 31,  1,  4, 25, "999"},
  LayoutRow{Kind::TextBox, "Text",          6, 13, 31,  1,  4, 26, "999"},
  LayoutRow{Kind::TextBox, "Text",          7, 14, 31,  1,  4, 27, "999"},
  LayoutRow{Kind::TextBox, "Text",          8, 15, 31,  1,  4, 28, "999"},
  LayoutRow{Kind::TextBox, "Text",          9, 16, 31,  1,  4, 29, "999"},
  LayoutRow{Kind::TextBox, "Text",         10, 17, 31,  1,  4, 30, "999"},
  LayoutRow{Kind::TextBox, "Text",         11, 18, 31,  1,  4, 31, "999"},
  LayoutRow{Kind::DropDown,"ListCombo",     0, 21, 15,  1, 19, 32, ""},
  LayoutRow{Kind::DropDown,"ListCombo",     1, 23, 15,  1, 19, 33, ""},
  LayoutRow{Kind::DropDown,"ListCombo",     2, 24, 15,  1, 19, 34, ""},
  LayoutRow{Kind::DropDown,"ListCombo",     3, 26, 15,  1, 19, 35, ""},
  LayoutRow{Kind::Label,   "HelpLabel",    17,  9, 12,  1, 16, 36, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    18, 10, 12,  1, 16, 37, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    19, 11, 12,  1, 16, 38, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    20, 12, 12,  1, 16, 39, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    21, 13, 12,  1, 16, 40, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    22, 14, 12,  1, 16, 41, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    23, 15, 12,  1, 16, 42, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    24, 16, 12,  1, 16, 43, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    25, 17, 12,  1, 16, 44, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    26, 18, 12,  1, 16, 45, "123456789012345"},
  LayoutRow{Kind::Label,   "HelpLabel",    27,  9, 30,  1,  1, 46, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    28, 10, 30,  1,  1, 47, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    29, 11, 30,  1,  1, 48, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    30, 12, 30,  1,  1, 49, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    31, 13, 30,  1,  1, 50, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    32, 14, 30,  1,  1, 51, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    33, 15, 30,  1,  1, 52, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    34, 16, 30,  1,  1, 53, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    35, 17, 30,  1,  1, 54, "#"},
  LayoutRow{Kind::Label,   "HelpLabel",    36, 18, 30,  1,  1, 55, "#"},
};
// clang-format on

constexpr app::EditorWindow kWindow{6, 5, 37, 70, forms::Border::Single, "Formations"};

// The name zClose ties three places together: this row, the menuItem("zClose") lookup in the
// Groups class, and the fourth value of kWindowLayout, which names the item Ctrl+C runs. Rename it
// in all of them or in none. The item's click handler calls closeWindow, as Command1's does, so
// the menu and the button return the same Closed value. The ampersand stands before the letter
// that picks the entry, here C.
constexpr app::MenuRow kFileMenu[] = {{"zClose", "&Close"}};

// The texts go by position: name and caption of the copy item, then of the paste item, then of the
// delete item, with a separator name after the copy pair and after the delete pair. Groups does
// not look these three items up by name but takes them from editMenu() as copy, paste and remove,
// so a swapped pair would put a caption on the wrong command. The letters F, P and D differ from
// the M of Show Member, which Groups adds to the same menu itself; keep them distinct when
// rewording a caption.
constexpr app::EditMenuText kEditMenu{"zCopyFormation",    "Copy &Formation", "zPasteFormation",
                                      "&Paste Formation",  "zSep1",           "zDeleteFormation",
                                      "&Delete Formation", "zSep2",           "formation"};

// The window has no quit of its own: Ctrl+C closes it, back to the unit editor.
constexpr app::EditorLayout kWindowLayout{kWindow,  "&File",   kFileMenu,
                                          "zClose", kEditMenu, kLayout};

}  // namespace

// Groups passes this to its base constructor, and its own members then look up their controls by
// the names in kLayout, so a renamed row needs the same change in the class. Indexes matter as
// much as names. Member place 3 is Text(4), from kFirstMemberBox + 3 - 1, and its unit name is
// HelpLabel(19), from kFirstMemberLabel + 3 - 1; both stand on row 11 beside the caption
// HelpLabel(7). HelpLabel has no index 16, so the name labels start at 17. The layout is a
// constant of static storage, so the reference stays valid for the whole run.
const app::EditorLayout& groupsLayout() {
  return kWindowLayout;
}

}  // namespace formations
