/*
 * Describes the weapon editor's window as constant data: its controls and their places, the frame,
 * the File menu and the texts of the Edit menu, gathered in one EditorLayout that weaponsLayout()
 * hands out. The index of a Text row is the link to the records, as kBoxField picks the field by
 * that same index. Captions go with their boxes by screen row and not by index: HelpLabel 10 and
 * Text 7 share row 13, and kBoxField[7] is HeatPenetration.
 */
#include "weapons/weapons_layout.h"
#include "forms/layout.h"

namespace weapons {

namespace {

using forms::Kind;

// kind, name, index, row, col, height, width, tab, caption (initial text of a box),
// inFrame, align, border, visible. The value boxes stand on the rows of their captions.
constexpr forms::LayoutRow kLayout[] = {
    {Kind::ListBox, "ListWeapons", -1, 0, 42, 29, 28, 0, ""},
    {Kind::Label, "HelpLabel", 0, 4, 1, 1, 16, 1, "Weapon Name:"},
    {Kind::Label, "HelpLabel", 1, 6, 1, 1, 16, 2, "Class:"},
    {Kind::Label, "HelpLabel", 2, 7, 1, 1, 16, 3, "Weapon Size:"},
    {Kind::Label, "HelpLabel", 3, 8, 1, 1, 16, 4, "Projectile Size:"},
    {Kind::Label, "HelpLabel", 4, 10, 1, 1, 16, 5, "HE Penetration:"},
    {Kind::Label, "HelpLabel", 5, 11, 1, 1, 16, 6, "AP Penetration:"},
    {Kind::Label, "HelpLabel", 6, 21, 1, 1, 16, 7, "HE Soft Attack:"},
    {Kind::Label, "HelpLabel", 7, 22, 1, 1, 16, 8, "AP Soft Attack:"},
    {Kind::Label, "HelpLabel", 8, 16, 1, 1, 16, 9, "Accuracy:"},
    {Kind::Label, "HelpLabel", 9, 18, 1, 1, 16, 10, "Range:"},
    {Kind::Label, "HelpLabel", 10, 13, 1, 1, 18, 11, "HEAT Penetration:"},
    {Kind::Label, "HelpLabel", 11, 14, 1, 1, 17, 12, "HVAP Penetration:"},
    {Kind::Label, "HelpLabel", 12, 19, 1, 1, 16, 13, "HVAP Range:"},
    {Kind::Label, "HelpLabel", 13, 2, 1, 1, 16, 14, "Number:"},
    {Kind::TextBox, "Text", 0, 2, 19, 1, 4, 15, "999"},
    {Kind::TextBox, "Text", 1, 4, 19, 1, 16, 16, "123456789012345"},
    {Kind::TextBox, "Text", 2, 6, 19, 1, 4, 17, "999"},
    {Kind::TextBox, "Text", 3, 7, 19, 1, 4, 18, "999"},
    {Kind::TextBox, "Text", 4, 8, 19, 1, 4, 19, "999"},
    {Kind::TextBox, "Text", 5, 10, 19, 1, 4, 20, "999"},
    {Kind::TextBox, "Text", 6, 11, 19, 1, 4, 21, "999"},
    {Kind::TextBox, "Text", 7, 13, 19, 1, 4, 22, "999"},
    {Kind::TextBox, "Text", 8, 14, 19, 1, 4, 23, "999"},
    {Kind::TextBox, "Text", 9, 16, 19, 1, 4, 24, "999"},
    {Kind::TextBox, "Text", 10, 18, 19, 1, 4, 25, "999"},
    {Kind::TextBox, "Text", 11, 19, 19, 1, 4, 26, "999"},
    {Kind::TextBox, "Text", 12, 21, 19, 1, 4, 27, "999"},
    {Kind::TextBox, "Text", 13, 22, 19, 1, 4, 28, "999"},
    {Kind::Button, "Buttons", -1, 26, 1, 3, 14, 29, "&Close"},
    {Kind::Label, "ChangeOccured", -1, 17, 67, 1, 15, 30, "", -1, forms::Align::Left,
     forms::Border::None, false},
};

// The frame has to hold the list, which takes 29 rows and runs to column 42 + 28 = 70, so 33 and
// 73 must grow with it.
constexpr app::EditorWindow kWindow{8, 3, 33, 73, forms::Border::Single, "Weapons"};

// kWindowLayout repeats the name "zClose" for the item that Ctrl+C picks, so the two have to be
// renamed together.
constexpr app::MenuRow kFileMenu[] = {{"zClose", "&Close"}};

// The strings are told apart by their place alone, an item's name followed by its caption, so two
// swapped strings would still compile.
constexpr app::EditMenuText kEditMenu{"zCopyWeapon",    "&Copy Weapon", "zPasteWeapon",
                                      "&Paste Weapon",  "zSep1",        "zDeleteWeapon",
                                      "&Delete Weapon", "zSep2",        "weapon"};

// The window has no quit of its own: Ctrl+C closes it, back to the unit editor.
constexpr app::EditorLayout kWindowLayout{kWindow,  "&File",   kFileMenu,
                                          "zClose", kEditMenu, kLayout};

}  // namespace

// The layout has static storage, so the reference stays valid for the whole run.
const app::EditorLayout& weaponsLayout() {
  return kWindowLayout;
}

}  // namespace weapons
