// Frames drawn in part: a change repaints what it marked and nothing else, and the check that
// proves each frame against a full repaint catches a change that nobody marked.

#include <string>

#include "app_fixture.h"
#include "forms/damage.h"
#include "forms/painter.h"

namespace forms::testing {
namespace {

// A control that counts how often it is drawn, and whose text can change unmarked.
class Counted : public Control {
 public:
  Counted(std::string name, int index = -1) : Control(Kind::Label, std::move(name), index) {}
  void paint(Painter& painter) const override {
    ++paints;
    Rect r = screenRect();
    painter.text(r.row, r.col, text, Black, LightGrey);
  }
  std::string text = "before";
  mutable int paints = 0;
};

class DamageTest : public AppTest {
 protected:
  // Glyphs of n cells of the last frame.
  std::string cells(int row, int col, int n) const {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(term.lastGrid().at(row, col + i).glyph);
    return out;
  }
  void SetUp() override {
    form = &window(2, 2, 20, 60, "Damage");
    box = &place<TextBox>(*form, "Box", -1, {1, 1, 1, 20}, 0);
    other = &place<TextBox>(*form, "Other", -1, {3, 1, 1, 20}, 1);
    counted = &place<Counted>(*form, "Counted", -1, {10, 1, 1, 20}, 2);
    app.show(*form);
    app.pump();
  }
  Form* form = nullptr;
  TextBox* box = nullptr;
  TextBox* other = nullptr;
  Counted* counted = nullptr;
};

TEST_F(DamageTest, ATypedKeyRepaintsItsBoxAndNotTheRestOfTheWindow) {
  // The check repaints everything to compare: only the frame's own drawing is counted here.
  app.setChecksDrawing(false);
  const int before = counted->paints;
  term.type("abc");
  term.key(key::Left);
  app.pump();
  EXPECT_EQ(counted->paints, before);
  EXPECT_EQ(cells(4, 4, 3), "abc");
  // A change elsewhere that is marked is drawn.
  counted->text = "after";
  counted->invalidate();
  app.pump();
  EXPECT_EQ(counted->paints, before + 1);
  EXPECT_EQ(cells(13, 4, 5), "after");
}

TEST_F(DamageTest, AChangeNobodyMarkedIsCaughtAtTheNextEvent) {
  counted->text = "unmarked";
  term.key(key::Tab);
  EXPECT_THROW(app.pump(), DrawingMismatch);
}

TEST_F(DamageTest, LayersAboveAChangedControlStayAbove) {
  // A window over the box: typing into the box below (through the program) must not draw the
  // box over the window that covers it, nor over its shadow.
  Form& over = window(1, 1, 10, 30, "Over");
  app.show(over);
  app.pump();
  const std::string covered = cells(4, 0, kScreenCols);
  box->setText("changed under a window");
  app.pump();
  EXPECT_EQ(cells(4, 0, kScreenCols), covered);
  app.close(over);
  app.pump();
  EXPECT_EQ(cells(4, 4, 20), "changed under a wind");
}

TEST(DamageRegion, OverlappingRectanglesJoinAndManyBecomeOne) {
  Damage d;
  (void)d.take();  // a new region is all of the screen
  EXPECT_TRUE(d.empty());
  d.add({1, 1, 2, 2});
  d.add({2, 2, 2, 2});
  d.add({10, 10, 1, 1});
  d.add({60, 90, 5, 5});  // off the screen
  auto rects = d.take();
  EXPECT_THAT(rects, ::testing::UnorderedElementsAre(Rect{1, 1, 3, 3}, Rect{10, 10, 1, 1}));
  for (int i = 0; i < 9; ++i) d.add({i * 4, 0, 1, 1});
  rects = d.take();
  ASSERT_EQ(rects.size(), 1U);
  EXPECT_EQ(rects[0], (Rect{0, 0, 33, 1}));
}

}  // namespace
}  // namespace forms::testing
