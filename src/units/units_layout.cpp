// The unit editor's screen as one table: kind, name, index, row, col, height, width, tab,
// caption, frame, alignment, border, visibility. Controls inside a frame count their rows and
// columns from the frame's corner; the frames come first so that their indexes in this table
// are also their own array indexes.

#include <array>

#include "units/units_layout.h"

namespace units {
namespace {

using forms::Align;
using forms::Border;
using forms::LayoutRow;
constexpr auto Lbl = forms::Kind::Label;
// The index column of a box row is what ties the box to its data: showUnit and storeInto choose
// the record field by that number, not by the caption beside the box. Text(2) is Men and Text(3)
// is Size, although Size stands above Men on the screen. Exchanging two indexes here without
// kBoxField would put values under the wrong captions and store edits in the wrong fields. The
// rows use each index from 0 to 37 once, which is kBoxes in number.
constexpr auto Box = forms::Kind::TextBox;
// The two lists have index -1 because each stands alone and belongs to no control array. List
// positions count from 0 and slots from 1, so list row 0 shows slot 1.
constexpr auto Lst = forms::Kind::ListBox;
// The drop-down indexes are the case labels of ListCombo_Click: 0 class, 1 available, 2
// unavailable, 3 nationality. The table places them in screen order instead, which is why
// ListCombo(3) comes first.
constexpr auto Drop = forms::Kind::DropDown;
// The & in a caption marks its Alt key. The five buttons take W, F, L, S and Q, so a new button or
// menu title needs another letter; the button indexes must stay equal to kWeaponsButton through
// kQuitButton.
constexpr auto Btn = forms::Kind::Button;
constexpr auto Frm = forms::Kind::Frame;
// Negative, so it cannot be taken for a table position, as those start at 0.
constexpr int OnForm = -1;   // sits on the form itself
constexpr int UnitData = 0;  // Frame(0)
// In this frame the boxes follow the facings 1 to 7 from Front Hull down to Top: facing f is
// Text(9 + f) on the left and Text(16 + f) on the right. Front Turret is facing 4, so Text(13) and
// Text(20). The HEAT rule pairs boxes by this arithmetic, so both columns must keep the same
// order.
constexpr int ArmorData = 1;
// Weapon place k fills row k of this frame. Place 3 has its number in Text(36), its HE rounds in
// Text(28), its AP rounds in Text(29) and its weapon's name in HelpLabel(7), as the formulas in
// units_layout.h give them. The name labels start with empty captions because showWeaponName fills
// them.
constexpr int WeaponData = 2;

// The element type and the length are deduced from the rows, so a row can be added without
// changing a count, but each row has to name LayoutRow. The tab column, not the order of rows,
// gives the sequence of the controls: ListUnits is 0, then Unit Data runs from 1 to 13, the AP
// armour from 14 to 20 and the HEAT armour from 21 to 27. Weapon Data goes column by column: four
// weapon numbers (28 to 31), four HE boxes (32 to 35), four AP boxes (36 to 39). A control put in
// between means renumbering those after it.
constexpr std::array kLayout = {
    // kind name index row col h w tab caption frame
    LayoutRow{Frm, "Frame", 0, 2, 1, 13, 49, 49, "Unit Data", OnForm},
    LayoutRow{Frm, "Frame", 1, 15, 1, 15, 49, 50, "Armor Data", OnForm},
    LayoutRow{Frm, "Frame", 2, 30, 1, 11, 49, 51, "Weapon Data", OnForm},

    LayoutRow{Lbl, "HelpLabel", 501, 0, 0, 1, 80, 104, "HelpLine", OnForm, Align::Centre},
    LayoutRow{Lst, "ListUnits", -1, 2, 51, 22, 28, 0, "", OnForm},
    LayoutRow{Lst, "ListWeapons", -1, 24, 51, 23, 28, 43, "", OnForm},

    // Unit Data
    LayoutRow{Lbl, "HelpLabel", 100, 1, 1, 1, 8, 0, "Number:", UnitData},
    LayoutRow{Box, "Text", 0, 1, 10, 1, 4, 1, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 108, 1, 15, 1, 12, 0, "Unit Name:", UnitData},
    LayoutRow{Box, "Text", 7, 1, 28, 1, 16, 8, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 109, 2, 15, 1, 12, 0, "Cost:", UnitData},
    LayoutRow{Box, "Text", 1, 2, 28, 1, 4, 9, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 101, 3, 1, 1, 8, 0, "Size:", UnitData},
    LayoutRow{Box, "Text", 3, 3, 10, 1, 4, 2, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 102, 4, 1, 1, 8, 0, "Men:", UnitData},
    LayoutRow{Box, "Text", 2, 4, 10, 1, 4, 3, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 104, 5, 1, 1, 8, 0, "Speed:", UnitData},
    LayoutRow{Box, "Text", 4, 5, 10, 1, 4, 4, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 110, 5, 15, 1, 12, 0, "Nationality:", UnitData},
    LayoutRow{Drop, "ListCombo", 3, 5, 28, 1, 18, 10, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 105, 6, 1, 1, 8, 0, "Radio:", UnitData},
    LayoutRow{Box, "Text", 5, 6, 10, 1, 4, 5, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 111, 6, 15, 1, 12, 0, "Class:", UnitData},
    LayoutRow{Drop, "ListCombo", 0, 6, 28, 1, 18, 11, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 106, 8, 1, 1, 8, 0, "Graphic:", UnitData},
    LayoutRow{Box, "Text", 6, 8, 10, 1, 4, 6, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 112, 8, 15, 1, 12, 0, "Available:", UnitData},
    LayoutRow{Drop, "ListCombo", 1, 8, 28, 1, 15, 12, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 107, 9, 1, 1, 8, 0, "Side:", UnitData},
    LayoutRow{Box, "Text", 9, 9, 10, 1, 4, 7, "", UnitData},
    LayoutRow{Lbl, "HelpLabel", 113, 9, 15, 1, 12, 0, "Unavailable:", UnitData},
    LayoutRow{Drop, "ListCombo", 2, 9, 28, 1, 15, 13, "", UnitData},

    // Armor Data: AP/HE/APCR on the left, HEAT on the right, one row per facing.
    LayoutRow{Lbl, "HelpLabel", 201, 1, 1, 1, 19, 0, "Armor vs AP/HE/APCR", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 209, 1, 25, 1, 16, 0, "Armor vs HEAT", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 202, 3, 1, 1, 13, 0, "Front Hull:", ArmorData},
    LayoutRow{Box, "Text", 10, 3, 15, 1, 4, 14, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 210, 3, 25, 1, 13, 0, "Front Hull:", ArmorData},
    LayoutRow{Box, "Text", 17, 3, 39, 1, 4, 21, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 203, 4, 1, 1, 13, 0, "Side Hull:", ArmorData},
    LayoutRow{Box, "Text", 11, 4, 15, 1, 4, 15, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 211, 4, 25, 1, 13, 0, "Side Hull:", ArmorData},
    LayoutRow{Box, "Text", 18, 4, 39, 1, 4, 22, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 204, 5, 1, 1, 13, 0, "Rear Hull:", ArmorData},
    LayoutRow{Box, "Text", 12, 5, 15, 1, 4, 16, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 212, 5, 25, 1, 13, 0, "Rear Hull:", ArmorData},
    LayoutRow{Box, "Text", 19, 5, 39, 1, 4, 23, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 205, 7, 1, 1, 13, 0, "Front Turret:", ArmorData},
    LayoutRow{Box, "Text", 13, 7, 15, 1, 4, 17, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 213, 7, 25, 1, 13, 0, "Front Turret:", ArmorData},
    LayoutRow{Box, "Text", 20, 7, 39, 1, 4, 24, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 206, 8, 1, 1, 13, 0, "Side Turret:", ArmorData},
    LayoutRow{Box, "Text", 14, 8, 15, 1, 4, 18, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 214, 8, 25, 1, 13, 0, "Side Turret:", ArmorData},
    LayoutRow{Box, "Text", 21, 8, 39, 1, 4, 25, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 207, 9, 1, 1, 13, 0, "Rear Turret:", ArmorData},
    LayoutRow{Box, "Text", 15, 9, 15, 1, 4, 19, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 215, 9, 25, 1, 13, 0, "Rear Turret:", ArmorData},
    LayoutRow{Box, "Text", 22, 9, 39, 1, 4, 26, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 208, 11, 1, 1, 13, 0, "Top:", ArmorData},
    LayoutRow{Box, "Text", 16, 11, 15, 1, 4, 20, "", ArmorData},
    LayoutRow{Lbl, "HelpLabel", 216, 11, 25, 1, 13, 0, "Top:", ArmorData},
    LayoutRow{Box, "Text", 23, 11, 39, 1, 4, 27, "", ArmorData},

    // Weapon Data: per weapon slot its name, number, HE and AP rounds.
    LayoutRow{Lbl, "HelpLabel", 311, 1, 1, 1, 6, 0, "Wpn 1:", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 5, 1, 8, 1, 16, 0, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 0, 1, 24, 1, 1, 0, "#", WeaponData},
    LayoutRow{Box, "Text", 34, 1, 25, 1, 4, 28, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 300, 1, 30, 1, 3, 0, "HE:", WeaponData},
    LayoutRow{Box, "Text", 24, 1, 34, 1, 4, 32, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 304, 1, 39, 1, 3, 0, "AP:", WeaponData},
    LayoutRow{Box, "Text", 25, 1, 43, 1, 4, 36, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 312, 2, 1, 1, 6, 0, "Wpn 2:", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 6, 2, 8, 1, 16, 0, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 1, 2, 24, 1, 1, 0, "#", WeaponData},
    LayoutRow{Box, "Text", 35, 2, 25, 1, 4, 29, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 301, 2, 30, 1, 3, 0, "HE:", WeaponData},
    LayoutRow{Box, "Text", 26, 2, 34, 1, 4, 33, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 305, 2, 39, 1, 3, 0, "AP:", WeaponData},
    LayoutRow{Box, "Text", 27, 2, 43, 1, 4, 37, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 313, 3, 1, 1, 6, 0, "Wpn 3:", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 7, 3, 8, 1, 16, 0, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 2, 3, 24, 1, 1, 0, "#", WeaponData},
    LayoutRow{Box, "Text", 36, 3, 25, 1, 4, 30, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 302, 3, 30, 1, 3, 0, "HE:", WeaponData},
    LayoutRow{Box, "Text", 28, 3, 34, 1, 4, 34, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 306, 3, 39, 1, 3, 0, "AP:", WeaponData},
    LayoutRow{Box, "Text", 29, 3, 43, 1, 4, 38, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 314, 4, 1, 1, 6, 0, "Wpn 4:", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 8, 4, 8, 1, 16, 0, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 3, 4, 24, 1, 1, 0, "#", WeaponData},
    LayoutRow{Box, "Text", 37, 4, 25, 1, 4, 31, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 303, 4, 30, 1, 3, 0, "HE:", WeaponData},
    LayoutRow{Box, "Text", 30, 4, 34, 1, 4, 35, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 307, 4, 39, 1, 3, 0, "AP:", WeaponData},
    LayoutRow{Box, "Text", 31, 4, 43, 1, 4, 39, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 308, 6, 1, 1, 5, 0, "HEAT:", WeaponData},
    LayoutRow{Box, "Text", 32, 6, 7, 1, 4, 40, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 309, 7, 1, 1, 5, 0, "HVAP:", WeaponData},
    LayoutRow{Box, "Text", 33, 7, 7, 1, 4, 41, "", WeaponData},
    LayoutRow{Lbl, "HelpLabel", 310, 7, 15, 1, 13, 0, "Fire Control:", WeaponData},
    LayoutRow{Box, "Text", 8, 7, 29, 1, 4, 42, "", WeaponData},

    LayoutRow{Btn, "Buttons", 0, 41, 1, 3, 14, 44, "&Weapons", OnForm},
    LayoutRow{Btn, "Buttons", 1, 44, 1, 3, 14, 45, "&Formations", OnForm},
    LayoutRow{Btn, "Buttons", 2, 41, 19, 3, 14, 46, "&Load", OnForm},
    LayoutRow{Btn, "Buttons", 3, 44, 19, 3, 14, 47, "&Save", OnForm},
    LayoutRow{Btn, "Buttons", 4, 43, 36, 3, 14, 48, "&Quit", OnForm},
    LayoutRow{Lbl, "ChangesLabel", -1, 47, 75, 1, 4, 105, "", OnForm, Align::Left, Border::None,
              false},
    LayoutRow{Lbl, "HelpLabel", 500, 48, 0, 1, 80, 106,
              "Brannock's Tarvon Order of Battle Editor (VARNEK.EXE)", OnForm, Align::Centre},
};

// The whole screen, without a border.
constexpr app::EditorWindow kWindow{0,
                                    0,
                                    forms::kScreenRows,
                                    forms::kScreenCols,
                                    forms::Border::None,
                                    "TARVON ORDER OF BATTLE EDITOR -  VARNEK.EXE "};

// Rows with a name and no caption are the separators between the groups. The digits in their names
// carry no order; the place in this array does.
constexpr app::MenuRow kFileMenu[] = {
    {"zOpen", "&Open"}, {"zSep4"}, {"zSave", "&Save"},   {"zSep1"},
    {"zExit", "E&xit"}, {"zSep8"}, {"zAbout", "&About"},
};

// All nine values are strings matched by position: name and caption of Copy, the same for Paste, a
// separator, name and caption of Delete, a separator, and the word for the record. Two exchanged
// strings would still compile, so check the order after any change.
constexpr app::EditMenuText kEditMenu{"zCopySlot",    "&Copy Unit", "zPasteSlot",
                                      "&Paste Unit",  "zSep2",      "zEmptySlot",
                                      "&Delete Unit", "zSep3",      "unit"};

constexpr app::EditorLayout kWindowLayout{kWindow, "F&ile", kFileMenu, "zExit", kEditMenu, kLayout};

}  // namespace

// The layout is a constant with static storage, so the reference stays valid for the whole run.
const app::EditorLayout& unitsLayout() {
  return kWindowLayout;
}

}  // namespace units
