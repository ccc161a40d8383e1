// The selection rules lists and drop-downs share: assignments raise onClick at once, nested,
// and only when the selection changes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "forms/drop_down.h"
#include "forms/list_box.h"

namespace forms::testing {
namespace {

template <class C>
class SelectionTest : public ControlsTest {
 protected:
  C& make(int row) {
    C& c = place<C>("List", row, 0, 6, 20, row);
    for (const char* text : {"one", "two", "three"}) c.addItem(text);
    return c;
  }
  C& list = make(1);
  int clicks = 0;
};

using Selectables = ::testing::Types<ListBox, DropDown>;
TYPED_TEST_SUITE(SelectionTest, Selectables);

TYPED_TEST(SelectionTest, ClickOnlyWhenTheSelectionDiffers) {
  auto& list = this->list;
  list.onClick = [this] { ++this->clicks; };
  EXPECT_EQ(list.selected(), -1);
  EXPECT_TRUE(list.setSelected(1));
  EXPECT_TRUE(list.setSelected(1));
  EXPECT_EQ(this->clicks, 1);
  list.setEnabled(false);  // also while disabled
  EXPECT_TRUE(list.setSelected(2));
  EXPECT_EQ(this->clicks, 2);
  EXPECT_EQ(list.selected(), 2);
}

TYPED_TEST(SelectionTest, AnIndexWithoutEntryChangesNothing) {
  auto& list = this->list;
  list.setSelected(1);
  list.onClick = [this] { ++this->clicks; };
  for (int bad : {3, -2, 100}) {
    EXPECT_FALSE(list.setSelected(bad)) << bad;
    EXPECT_EQ(list.selected(), 1);
  }
  EXPECT_TRUE(list.setSelected(-1));  // clears without a click
  EXPECT_EQ(list.selected(), -1);
  EXPECT_EQ(this->clicks, 0);
}

TYPED_TEST(SelectionTest, AssignmentsInHandlersNest) {
  std::array<TypeParam*, 3> lists{&this->list, &this->make(10), &this->make(20)};
  std::vector<std::string> log;
  int depth = 0;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    lists[i]->onClick = [&, i] {
      ++depth;
      log.push_back(std::to_string(i) + " at depth " + std::to_string(depth));
      // Each one passes its selection on; the first one finally gets its own back.
      lists[(i + 1) % lists.size()]->setSelected(lists[i]->selected());
      log.push_back(std::to_string(i) + " done");
      --depth;
    };
  }
  lists[0]->setSelected(2);
  EXPECT_EQ(log, (std::vector<std::string>{"0 at depth 1", "1 at depth 2", "2 at depth 3", "2 done",
                                           "1 done", "0 done"}));
  for (auto* l : lists) EXPECT_EQ(l->selected(), 2);
}

}  // namespace
}  // namespace forms::testing
