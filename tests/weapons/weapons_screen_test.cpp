// The weapon editor as it stands on the screen: positions, captions, colours and tab order.

#include <sstream>

#include "weapons_window.h"

namespace weapons_test {
namespace {

// The window's rows of the screen after opening over the sample OBPZ (weapon 1 shown).
constexpr const char* kOpened = R"(
   ┌─────────────────────────────── Weapons ───────────────────────────────┐
   │ File  Edit                                                            │
   │                                          ┌──────────────────────────┐ │
   │                                          │Rifle               #1   ▲│ │
   │ Number:           1                      │SMG                 #2   █│ │
   │                                          │LMG                 #3   ▒│ │
   │ Weapon Name:      Rifle                  │HMG                 #4   ▒│ │
   │                                          │50cal MG            #5   ▒│ │
   │ Class:            1                      │Flamethrower        #6   ▒│ │
   │ Weapon Size:      1                      │AT Rifle            #7   ▒│ │
   │ Projectile Size:  1                      │Bazooka             #8   ▒│ │
   │                                          │Panzerfaust         #9   ▒│ │
   │ HE Penetration:   0                      │PIAT                #10  ▒│ │
   │ AP Penetration:   1                      │50mm Mortar         #11  ▒│ │
   │                                          │81mm Mortar         #12  ▒│ │
   │ HEAT Penetration: 0                      │120mm Mortar        #13  ▒│ │
   │ HVAP Penetration: 0                      │20mm AA             #14  ▒│ │
   │                                          │37mm AT             #15  ▒│ │
   │ Accuracy:         5                      │2pdr                #16  ▒│ │
   │                                          │45mm L/46           #17  ▒│ │
   │ Range:            8                      │50mm L/60           #18  ▒│ │
   │ HVAP Range:       0                      │6pdr                #19  ▒│ │
   │                                          │57mm M1             #20  ▒│ │
   │ HE Soft Attack:   4                      │75mm L/24           #21  ▒│ │
   │ AP Soft Attack:   1                      │75mm L/43           #22  ▒│ │
   │                                          │75mm L/48           #23  ▒│ │
   │                                          │75mm L/70           #24  ▒│ │
   │                                          │75mm M3             #25  ▒│ │
   │ ┌────────────┐                           │76mm L/41           #26  ▒│ │
   │ │   Close    │                           │76mm M1             #27  ▼│ │
   │ └────────────┘                           └──────────────────────────┘ │
   │                                                                       │
   └───────────────────────────────────────────────────────────────────────┘
)";

// Cuts the window out of the whole screen text: zero-based rows 8 to 40, which are the 33 lines of
// kOpened from the title border to the bottom border. The columns are not cut, so the blanks left
// of the window take part in the comparison.
std::string windowRows(const std::string& screen) {
  std::istringstream in(screen);
  std::string rows, line;
  for (int row = 0; std::getline(in, line); ++row) {
    // getline drops the line end, so it is put back to match the raw string. A window that moved
    // or changed height shifts or cuts these rows and the comparison fails.
    if (row >= 8 && row < 8 + 33) rows += line + "\n";
  }
  return rows;
}

// Compares the text of the window in one piece, then samples colours, which the text cannot show.
TEST_F(WeaponWindow, TheWindowAfterOpening) {
  open();
  // The raw string has a line end straight after its opening bracket, so the rows need one in
  // front too.
  EXPECT_EQ("\n" + windowRows(term.screenText()), kOpened);

  // Colours are read from the drawn grid, not from the controls' properties. cellOf takes the top
  // left cell of a control, and screenRect gives the position that indexes the grid directly.
  const forms::Grid& grid = term.lastGrid();
  auto cellOf = [&](const forms::Control& control) {
    const forms::Rect r = control.screenRect();
    return grid.at(r.row, r.col);
  };
  // Samples the number box, the name box and the last one, AP Soft Attack. The list has the focus
  // after opening, so these boxes are seen without it.
  for (int i : {0, 1, 13}) {
    EXPECT_EQ(cellOf(*w->Text[i]).fg, forms::White) << "box " << i;
    EXPECT_EQ(cellOf(*w->Text[i]).bg, forms::LightGrey) << "box " << i;
  }
  for (int i : {0, 10, 13}) {
    EXPECT_EQ(cellOf(*w->HelpLabel[i]).fg, forms::Black) << "label " << i;
    EXPECT_EQ(cellOf(*w->HelpLabel[i]).bg, forms::LightGrey) << "label " << i;
  }
  EXPECT_EQ(grid.at(30, 30).bg, forms::LightGrey) << "the window's background";
}

// Walks one full round of the focus, so a control added to the tab order or a changed tab index
// shows up as a failing step.
TEST_F(WeaponWindow, TabWalksTheListTheBoxesInOrderAndTheButton) {
  open();
  std::vector<const forms::Control*> order = {w->ListWeapons};
  for (int i = 0; i < weapons::kBoxes; ++i) order.push_back(w->Text[i]);
  order.push_back(w->Buttons);
  // The list stands at the end again to prove that Tab wraps round from the button.
  order.push_back(w->ListWeapons);

  // The walk counts from the list, so a different starting focus would make each later step
  // meaningless.
  ASSERT_EQ(app.focused(), order[0]);
  for (std::size_t n = 1; n < order.size(); ++n) {
    key(forms::key::Tab);
    // One Tab per step, kBoxes + 2 in all. ASSERT stops at the first wrong control, since the
    // steps after it would be off as well.
    ASSERT_EQ(app.focused(), order[n]) << "step " << n;
  }
}

}  // namespace
}  // namespace weapons_test
