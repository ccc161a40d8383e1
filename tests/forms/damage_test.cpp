// Frames drawn in part: a change repaints what it marked and nothing else, and the check that
// proves each frame against a full repaint catches a change that nobody marked.

#include <string>
#include <tuple>
#include <vector>

#include "app_fixture.h"
#include "forms/damage.h"
#include "forms/painter.h"
#include "forms/text_box.h"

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

TEST(FrameProof, EachEventOrEachFrameAsTheTerminalAsks) {
  // A key that changes a label without marking it, and a second key that marks it: the frame
  // after both is right, the one after the first alone is not.
  for (const bool eachEvent : {true, false}) {
    SCOPED_TRACE(eachEvent ? "each event" : "each frame");
    ScriptedTerminal term;
    term.checkEachEvent = eachEvent;
    ToneRecorder tones;
    Application app(term, tones);
    Form& form = app.create<Form>(app);
    form.setBounds(2, 2, 20, 60);
    TextBox& box = form.add<TextBox>("Box");
    box.setBounds(1, 1, 1, 20);
    Counted& counted = form.add<Counted>("Counted");
    counted.setBounds(10, 1, 1, 20);
    box.onKeyPress = [&](int& key) {
      counted.text = std::string(1, static_cast<char>(key));
      if (key == 'b') counted.invalidate();
    };
    app.show(form);
    app.pump();
    // However long the handling takes, a batch of waiting events draws one frame.
    const std::size_t frames = term.presentCount();
    term.type("ab");
    if (eachEvent) {
      EXPECT_THROW(app.pump(), DrawingMismatch);
      continue;
    }
    app.pump();
    EXPECT_EQ(term.presentCount(), frames + 1);
    EXPECT_EQ(term.lastGrid().at(13, 4).glyph, 'b');
    // A batch whose frame lacks a change is caught at that frame.
    term.type("a");
    EXPECT_THROW(app.pump(), DrawingMismatch);
  }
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

TEST(DamageRegion, MarksCellsOfRectanglesClippedToTheScreen) {
  Damage d;
  EXPECT_EQ(d.bounds(), (Rect{0, 0, kScreenRows, kScreenCols}));  // a new screen: all of it
  d.clear();
  EXPECT_TRUE(d.empty());
  d.add({1, 60, 2, 10});  // across the two words of a row
  d.add({10, 2, 1, 1});
  d.add({45, 75, 10, 10});  // partly off the screen
  EXPECT_EQ(d.bounds(), (Rect{1, 2, 49, 78}));
  EXPECT_TRUE(d.contains(2, 63) && d.contains(2, 69) && d.contains(49, 79));
  EXPECT_FALSE(d.contains(2, 70) || d.contains(3, 60) || d.contains(10, 3));
  EXPECT_TRUE(d.intersects({0, 0, 11, 3}));
  EXPECT_FALSE(d.intersects({3, 0, 7, 80}));
  EXPECT_TRUE(d.anyIn(1, 69, 5));
  EXPECT_FALSE(d.anyIn(1, 70, 10) || d.anyIn(3, 0, kScreenCols));
  d.add({3, 0, 1, kScreenCols});
  d.add({10, 70, 1, 3});
  // Runs of each row inside a rectangle: part of a row, a whole row, two runs in one row, and
  // rows of the rectangle with nothing marked left out.
  using Run = std::tuple<int, int, int>;
  auto runsOf = [&](Rect r) {
    std::vector<Run> runs;
    d.eachRun(r, [&](int row, int col, int n) { runs.emplace_back(row, col, n); });
    return runs;
  };
  EXPECT_THAT(runsOf({0, 0, 11, kScreenCols}),
              ::testing::ElementsAre(Run(1, 60, 10), Run(2, 60, 10), Run(3, 0, 80), Run(10, 2, 1),
                                     Run(10, 70, 3)));
  EXPECT_THAT(runsOf({2, 65, 2, 10}), ::testing::ElementsAre(Run(2, 65, 5), Run(3, 65, 10)));
  EXPECT_THAT(runsOf({4, 0, 6, kScreenCols}), ::testing::IsEmpty());
}

}  // namespace
}  // namespace forms::testing
