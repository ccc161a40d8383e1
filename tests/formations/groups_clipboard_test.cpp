// Copy, Paste and Delete Formation.

#include "data/codes.h"
#include "data/rows.h"
#include "data/text.h"
#include "formations/groups_keep.h"
#include "groups_window.h"

namespace formations_test {
namespace {

TEST_F(GroupsWindow, PasteFillsTheBoxesWithTheCopiedTextsAndStoresThem) {
  data::FormationRecord& source = formation(3);
  source.Name = "Panzerregiment";
  source.Member = {12, 0, 249, 7, 0, 0, 0, 0, 0, 1};
  source.Nationality = 2;
  source.AvailableDate = 30;
  source.UnavailableDate = 124;
  source.FormationType = 4;
  open();
  clickRow(2);
  edit('f');
  EXPECT_EQ(state.keeps.of<formations::Keep>().clipboard.texts[1], "Panzerregiment ");
  EXPECT_EQ(state.keeps.of<formations::Keep>().clipboard.texts[2], data::padTo15("12"));
  EXPECT_EQ(state.keeps.of<formations::Keep>().clipboard.positions[0], 2);
  EXPECT_EQ(changes(), "0") << "copying is no change";

  clickRow(8);
  edit('p');
  for (int i = 1; i <= 11; ++i)
    EXPECT_EQ(text(i),
              state.keeps.of<formations::Keep>().clipboard.texts[static_cast<std::size_t>(i)])
        << i;
  EXPECT_EQ(text(2), "12             ") << "the 15 characters with their trailing blanks";
  const data::FormationRecord& target = formation(9);
  EXPECT_EQ(target.Member, source.Member);
  EXPECT_EQ(target.Name, source.Name);
  EXPECT_EQ(target.Nationality, 2);
  EXPECT_EQ(target.AvailableDate, 30);
  EXPECT_EQ(target.UnavailableDate, 124);
  EXPECT_EQ(target.FormationType, 4);
  EXPECT_EQ(target.Number, 9);
  EXPECT_EQ(text(0), "9");
  EXPECT_EQ(w->ListGroups->selected(), 8);
  EXPECT_EQ(w->ListGroups->item(8), data::formationListRow(target, 9));
  EXPECT_EQ(memberLabel(1), w->ListUnits->item(11));
  EXPECT_EQ(memberLabel(2), "");
  EXPECT_EQ(changes(), "1");
  EXPECT_TRUE(heard().empty());
}

// A member above 254 comes only from a file byte; the copy carries it over unchanged.
TEST_F(GroupsWindow, ACopiedMemberAbove254IsPastedAsItIs) {
  formation(3).member(3) = 255;
  formation(3).member(1) = 4;
  open();
  clickRow(2);
  edit('f');
  focusBox(5);  // a saved text that must not stand in for the 255
  clickRow(8);
  edit('p');
  EXPECT_EQ(formation(9).member(3), 255);
  EXPECT_EQ(text(4), data::padTo15("255"));
  EXPECT_EQ(memberLabel(3), "");
  EXPECT_TRUE(heard().empty());

  // Entering the box drops the filler blanks while the saved text is still another box's.
  focusBox(4);
  EXPECT_EQ(text(4), "255");
  EXPECT_EQ(formation(9).member(3), 255);
  EXPECT_TRUE(heard().empty());
}

// A code copied from a drop-down without its entry is no position to paste: the target keeps
// its own code, and its drop-down goes on showing it.
TEST_F(GroupsWindow, ACopiedCodeWithoutAnEntryLeavesTheTargetsCode) {
  formation(3).Nationality = 20;
  formation(3).FormationType = 7;
  formation(9).Nationality = 4;
  formation(9).FormationType = 2;
  open();
  clickRow(2);
  edit('f');
  clickRow(8);
  edit('p');
  EXPECT_EQ(formation(9).Nationality, 4);
  EXPECT_EQ(formation(9).FormationType, 2);
  EXPECT_EQ(w->ListCombo[0]->selected(), 4);
  EXPECT_EQ(w->ListCombo[3]->selected(), 2);
  EXPECT_EQ(w->ListGroups->item(8), data::formationListRow(formation(9), 9));
}

// The clipboard lives for the run: a copy survives closing, and pastes into the next opening.
TEST_F(GroupsWindow, TheClipboardOutlivesTheWindow) {
  formation(2).member(1) = 33;
  formation(2).Name = "Gruppe Zwei";
  open();
  clickRow(1);
  edit('f');
  closeWithButton();
  EXPECT_EQ(closed, formations::Closed::Unchanged);
  open();
  ASSERT_TRUE(w->zPasteFormation->enabled());
  edit('p');
  EXPECT_EQ(formation(1).member(1), 33);
  EXPECT_EQ(formation(1).Name.text(), "Gruppe Zwei    ");
  closeWithButton();
  EXPECT_EQ(closed, formations::Closed::AfterChange);
}

TEST_F(GroupsWindow, DeleteEmptiesTheFormationButKeepsItsNumberAndNationality) {
  data::FormationRecord& f = formation(4);
  f.Name = "Kampfgruppe";
  f.Member = {12, 13, 14, 0, 0, 0, 0, 0, 0, 99};
  f.Nationality = 5;
  f.AvailableDate = 30;
  f.UnavailableDate = 124;
  f.FormationType = 3;
  open();
  clickRow(3);
  edit('d');
  for (int i = 2; i <= 11; ++i) EXPECT_EQ(text(i), "0") << i;
  for (int p = 1; p <= 10; ++p) EXPECT_EQ(memberLabel(p), "") << p;
  EXPECT_EQ(f.Member, (std::array<std::int16_t, 10>{}));
  EXPECT_EQ(f.AvailableDate, 0);
  EXPECT_EQ(f.UnavailableDate, 0);
  EXPECT_EQ(f.FormationType, 0);
  EXPECT_EQ(w->ListCombo[1]->item(w->ListCombo[1]->selected()), "Sept   1939");
  EXPECT_EQ(w->ListCombo[3]->item(w->ListCombo[3]->selected()), data::formationTypeTable()[0]);
  EXPECT_TRUE(f.Name.isBlank());
  EXPECT_EQ(text(1), "");
  EXPECT_EQ(f.Nationality, 5);
  EXPECT_EQ(f.Number, 4);
  EXPECT_EQ(text(0), "4");
  EXPECT_EQ(w->ListGroups->item(3),
            std::string(16, ' ') + data::nationalityAbbreviation(5) + " #4");
  EXPECT_EQ(changes(), "1");
}

// A drop-down already on position 0 raises no pick, so its field keeps what it held.
TEST_F(GroupsWindow, DeleteLeavesADateCodeAloneThatIsShownAtPositionZero) {
  formation(4).AvailableDate = 16;
  formation(4).UnavailableDate = 30;
  open();
  clickRow(3);
  edit('d');
  EXPECT_EQ(formation(4).AvailableDate, 16);
  EXPECT_EQ(formation(4).UnavailableDate, 0);
}

}  // namespace
}  // namespace formations_test
