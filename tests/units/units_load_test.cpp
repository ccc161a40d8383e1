/*
 * Checks what the unit editor window shows right after it opens, and what is left when loading
 * fails or the window closes. The tests set up the directory or file first, because the window
 * reads it while opening. Expected values come from a second, separate load of OBPZ, so the lists
 * and boxes are compared with the file and not with the session's own tables.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/codes.h"
#include "data/load.h"
#include "data/rows.h"
#include "data/text.h"
#include "forms/file_system.h"
#include "units_window.h"

namespace units_test {
namespace {

using UnitsLoadTest = UnitWindow;

// A directory's name is UTF-8; the line shows it in code page 437, '?' for what that lacks.
TEST_F(UnitsLoadTest, EditingLineShowsAUtf8DirectoryInCodePage437) {
  const std::filesystem::path odd = dir.path() / forms::pathFromText("Spiele \u00e4\u00c4 \u20ac");
  std::filesystem::create_directory(odd);
  testing_support::writeSampleSet(odd);
  // Set before open(), since the caption is built from this directory with OBPZ appended; the
  // slash keeps the two apart.
  session.ObDirectory = forms::textFromPath(odd) + "/";
  open();
  // In code page 437 ä is byte 84 and Ä is 8E hex; the euro sign has no place there.
  EXPECT_EQ(
      u->HelpLabel[501]->caption(),
      "Editing: " + forms::shownPath(forms::textFromPath(dir.path()) + "/Spiele \x84\x8e ?/OBPZ"));
}

TEST_F(UnitsLoadTest, FillsTheWindowAndShowsTheFirstUnit) {
  open();
  EXPECT_EQ(unitEditor(), u);
  EXPECT_FALSE(u->loadFailed());
  EXPECT_EQ(flag(), "0");
  EXPECT_EQ(u->HelpLabel[501]->caption(), "Editing: " + forms::shownPath(dir / "OBPZ"));
  EXPECT_EQ(u->ListCombo[0]->count(), data::kUnitClassCount);
  EXPECT_EQ(u->ListCombo[1]->count(), data::kDateCount);
  EXPECT_EQ(u->ListCombo[2]->count(), data::kDateCount);
  EXPECT_EQ(u->ListCombo[3]->count(), data::kNationalityCount);

  const data::Tables file = data::loadObFile(dir / "OBPZ");
  ASSERT_EQ(u->ListUnits->count(), 249);
  ASSERT_EQ(u->ListWeapons->count(), 249);
  // Slots count from 1 and rows from 0, so slot 249 is row 248.
  for (int s = 1; s <= 249; ++s) {
    EXPECT_EQ(u->ListWeapons->item(s - 1), data::weaponListRow(file.weapons[s], s)) << s;
    EXPECT_EQ(u->ListUnits->item(s - 1), data::unitListRow(file.units[s], s)) << s;
  }

  EXPECT_EQ(u->ListUnits->selected(), 0);
  const data::UnitRecord& one = file.units[1];
  EXPECT_EQ(text(0), "1");
  EXPECT_EQ(text(1), data::decimal(one.Cost));
  EXPECT_EQ(text(7), std::string(data::trimLeft(one.Name.view())));
  EXPECT_EQ(text(34), data::decimal(one.weapon(1)));
  // This holds only for a weapon number above 0, as place 1 with 0 would leave the label empty.
  EXPECT_EQ(u->HelpLabel[5]->caption(), file.weapons[one.weapon(1)].Name.text());
  EXPECT_EQ(u->ListCombo[3]->selected(), one.Nationality);
  // Unit 1 has its HEAT rear hull byte 0 in the sample: it loads as the AP value.
  EXPECT_EQ(text(19), data::decimal(one.armorVsAp(3)));
  EXPECT_FALSE(u->zPasteSlot->enabled());
  EXPECT_TRUE(tones.tones.empty());
}

TEST_F(UnitsLoadTest, AFileThatVanishedIsReportedAndLoadsNothing) {
  std::filesystem::remove(dir / "OBPZ");
  std::string shown;
  // Must be set up before the window is shown, because the error box waits for an answer.
  testing_support::answerNextBox(term, shown);
  auto& window = app.create<units::Units>(app, session, state.keeps);
  app.show(window);
  app.pump();
  EXPECT_TRUE(window.loadFailed());
  EXPECT_NE(shown.find("FILE READ ERROR!"), std::string::npos);
  EXPECT_NE(shown.find("OBPZ cannot be read"), std::string::npos);
  EXPECT_EQ(window.ListUnits->count(), 0);
  // The class list stays empty too, although its entries are not read from OBPZ.
  EXPECT_EQ(window.ListCombo[0]->count(), 0);
}

TEST_F(UnitsLoadTest, TheWindowPointerLivesAsLongAsTheWindow) {
  open();
  ASSERT_EQ(unitEditor(), u);
  app.close(*u);
  app.pump();
  // Only the lookup is asked here, since u may no longer point to a live window.
  EXPECT_EQ(unitEditor(), nullptr);
}

}  // namespace
}  // namespace units_test
