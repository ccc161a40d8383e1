// The FIND box, Find and Find Next, and the cross-reference lists, over a scripted terminal.

#include "app/find.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/cross_references.h"
#include "app/find_box.h"
#include "app/reference_list.h"
#include "data/tables.h"
#include "support/answer_box.h"
#include "support/window_driver.h"

namespace {

using forms::key::Enter;
using forms::key::Esc;
using forms::key::Tab;

// Runs the FIND box and findName() against keys queued beforehand, since each call returns only
// once its box has closed. Three named units, in slots 5, 9 and 40, are what a search can hit.
class FindTest : public ::testing::Test, protected testing_support::WindowDriver {
 protected:
  FindTest() {
    // Empties the names first, so that a search can match only the three set below.
    for (int s = 1; s <= data::kUnitSlots; ++s) tables.units[s].Name = "";
    tables.units[5].Name = "StuG III";
    tables.units[9].Name = "Pz IVH";
    tables.units[40].Name = "StuG IV";
  }

  // Runs Find (or Find Next) from slot `selected` with the keys queued before; the slot
  // shown, or 0.
  int find(int selected, bool next = false) {
    // Slots start at 1, so a 0 left here means that the show callback never ran: the search was
    // cancelled, had no text or found nothing.
    int shown = 0;
    // findName() keeps the text it asked for in last; with next set it searches for that text
    // again and opens the box only when last is empty.
    app::findName(
        app, last, next, "unit",
        [&](const data::NameSearch& search) { return search.nextAfter(tables.units, selected); },
        [&](int slot) { shown = slot; });
    return shown;
  }

  data::Tables tables;
  std::string last;
};

TEST_F(FindTest, TheBoxOffersTheLastTextSelectedAndOkGivesWhatWasTyped) {
  term.type("tig");
  term.key(Enter);
  EXPECT_EQ(app::askFindText(app, "StuG"), "tig") << "typing replaced the offered text";

  // End gives up the selection and goes behind the offered text, so typing adds to it: "Tig" and
  // "er" make "Tiger".
  term.key(forms::key::End);
  term.type("er");
  term.key(Enter);
  EXPECT_EQ(app::askFindText(app, "Tig"), "Tiger");
}

TEST_F(FindTest, EscAndCancelGiveNothing) {
  term.type("abc");
  term.key(Esc);
  EXPECT_EQ(app::askFindText(app, ""), std::nullopt);

  term.type("abc");
  for (int k : {Tab, Tab, Enter}) term.key(k);  // OK, then Cancel
  EXPECT_EQ(app::askFindText(app, ""), std::nullopt);
}

TEST_F(FindTest, TheTextTakesFifteenCharactersAsANameDoes) {
  // Sixteen characters are typed: the sixteenth is refused with a beep and the first fifteen stay.
  term.type("1234567890123456");
  term.key(Enter);
  EXPECT_EQ(app::askFindText(app, ""), "123456789012345");
  EXPECT_EQ(heard(), std::vector<int>{testing_support::kBeepFull});
}

TEST_F(FindTest, FindShowsTheNextMatchAndFindNextGoesOnWithTheSameText) {
  term.type("stug");
  term.key(Enter);
  // The search ignores case, so "stug" finds "StuG III" in slot 5. From there it goes on to slot
  // 40, and from 40 past the end of the table back to 5.
  EXPECT_EQ(find(1), 5);
  EXPECT_EQ(last, "stug");
  // Find Next asks nothing: the script holds no key, so a box would run out of input.
  EXPECT_EQ(find(5, true), 40);
  EXPECT_EQ(find(40, true), 5) << "wraps";
  EXPECT_TRUE(heard().empty());
}

TEST_F(FindTest, FindNextWithoutAnEarlierTextAsksForOne) {
  term.type("pz");
  term.key(Enter);
  EXPECT_EQ(find(1, true), 9);
}

TEST_F(FindTest, NoneFoundBeepsSaysSoAndShowsNothing) {
  // With a text already in last, Find Next opens no FIND box, so the box answered here is the
  // message itself.
  last = "Flak";
  std::string shown;
  testing_support::answerNextBox(term, shown);
  EXPECT_EQ(find(9, true), 0);
  EXPECT_NE(shown.find("No unit name holds \"Flak\"."), std::string::npos) << shown;
  EXPECT_EQ(heard(), std::vector<int>{testing_support::kBeepRefused});
}

TEST_F(FindTest, CancelledOrEmptyFindsNothingQuietly) {
  term.key(Esc);
  EXPECT_EQ(find(1), 0);
  // A text of blanks counts as empty: it is neither searched for nor reported as not found.
  term.type("   ");
  term.key(Enter);
  EXPECT_EQ(find(1), 0);
  EXPECT_TRUE(heard().empty());
}

// Adds the references to be listed. Weapon 37 stands in three places of two units, unit 9 Wpn 2
// and unit 40 Wpn 1 and 3, so its list has three rows while the title counts two units. Unit 9 is
// member 3 of formation 7.
class CrossReferenceTest : public FindTest {
 protected:
  CrossReferenceTest() {
    tables.units[9].weapon(2) = 37;
    tables.units[40].weapon(1) = 37;
    tables.units[40].weapon(3) = 37;
    tables.formations[7].member(3) = 9;
  }
  // The screen of the next modal loop, and the keys that answer it.
  void atTheList(std::vector<int> keys) {
    // The closure keeps done between calls, so the keys go out once and a later idle call answers
    // false. The screen is copied before the keys are sent, because they close the list.
    term.whenIdle = [this, keys, done = false]() mutable {
      if (done) return false;
      done = true;
      screen = term.screenText();
      for (int k : keys) term.key(k);
      return true;
    };
  }
  std::string screen;
};

TEST_F(CrossReferenceTest, UsedByListsEveryUnitAndPlaceAndGivesThePickedUnit) {
  // The list opens on its first row, so two Downs lead to the third.
  atTheList({forms::key::Down, forms::key::Down, Enter});
  EXPECT_EQ(app::pickUnitCarrying(app, tables, 37), 40) << "the third row: unit 40, Wpn 3";
  EXPECT_NE(screen.find("USED BY 2 UNITS"), std::string::npos) << screen;
  EXPECT_NE(screen.find("#9   Pz IVH          GE   Wpn 2"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Wpn 3"), std::string::npos) << screen;
}

TEST_F(CrossReferenceTest, EscClosesTheListOnly) {
  atTheList({Esc});
  EXPECT_EQ(app::pickUnitCarrying(app, tables, 37), 0);
  EXPECT_FALSE(screen.empty());
}

TEST_F(CrossReferenceTest, ADoubleClickPicksItsRow) {
  term.whenIdle = [this, done = false]() mutable {
    if (done) return false;
    done = true;
    // The list exists only while pickUnitCarrying() runs, so it has to be looked up from inside
    // the idle hook.
    auto* list = dynamic_cast<app::ReferenceList*>(app.activeForm());
    EXPECT_NE(list, nullptr);
    if (list == nullptr) return false;
    const forms::Rect r = list->ListRows->screenRect();
    // The first entry stands one line below the top of the list's rectangle, which puts the
    // second, unit 40 Wpn 1, at offset 2.
    term.doubleClick(r.row + 2, r.col + 2);  // the second row
    return true;
  };
  EXPECT_EQ(app::pickUnitCarrying(app, tables, 37), 40);
}

TEST_F(CrossReferenceTest, InFormationsGivesTheFormation) {
  atTheList({Enter});
  EXPECT_EQ(app::pickFormationHolding(app, tables, 9), 7);
  EXPECT_NE(screen.find("IN 1 FORMATION"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Member 3"), std::string::npos) << screen;
}

TEST_F(CrossReferenceTest, NothingToListSaysSoInsteadOfAnEmptyList) {
  std::string shown;
  testing_support::answerNextBox(term, shown);
  EXPECT_EQ(app::pickUnitCarrying(app, tables, 36), 0);
  EXPECT_NE(shown.find("No unit carries weapon 36."), std::string::npos) << shown;
  testing_support::answerNextBox(term, shown);
  EXPECT_EQ(app::pickFormationHolding(app, tables, 5), 0);
  EXPECT_NE(shown.find("No formation holds unit 5."), std::string::npos) << shown;
}

}  // namespace
