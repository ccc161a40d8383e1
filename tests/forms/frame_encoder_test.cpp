// The frame encoder against a model terminal: whatever the grids and whatever the terminal
// can do, the terminal ends up showing the grid, and a small change costs a few bytes.

#include "forms/term/frame_encoder.h"

#include <gtest/gtest.h>

#include <random>

#include "support/vt_screen.h"

using namespace forms;
using testing_support::VtScreen;

namespace {

struct CapsCase {
  const char* name;
  TerminalCaps (*make)();
};

TerminalCaps withoutRepeat() {
  TerminalCaps caps = vtCaps();
  caps.repeat.clear();
  return caps;
}

TerminalCaps withoutBackgroundErase() {
  TerminalCaps caps = vtCaps();
  caps.backgroundErase = false;
  return caps;
}

// Only absolute moves, no erasing, no repeat, colours one at a time.
TerminalCaps bare() {
  TerminalCaps caps = vtCaps();
  caps.toColumn.clear();
  caps.toRow.clear();
  caps.right.clear();
  caps.left.clear();
  caps.up.clear();
  caps.down.clear();
  caps.carriageReturn.clear();
  caps.repeat.clear();
  caps.eraseChars.clear();
  caps.eraseToEnd.clear();
  caps.mergeColours = false;
  return caps;
}

// A locale without UTF-8: line drawing through the alternate set.
TerminalCaps lineDrawingSet() {
  TerminalCaps caps = vtCaps();
  caps.enterAlternate = "\x1b(0";
  caps.leaveAlternate = "\x1b(B";
  fillGlyphs(caps, false, "qqxxllkkmmjjttuuvvwwnn");
  return caps;
}

const CapsCase kCaps[] = {
    {"AllOfVt", vtCaps},
    {"WithoutRepeat", withoutRepeat},
    {"WithoutBackgroundErase", withoutBackgroundErase},
    {"OnlyAbsoluteMoves", bare},
    {"LineDrawingSet", lineDrawingSet},
};

// Glyphs a grid is made of: plain letters, blanks, box lines, and (where UTF-8 is there)
// other glyphs of the code page.
std::vector<std::uint8_t> glyphSet(bool utf8) {
  std::vector<std::uint8_t> glyphs = {' ', ' ', ' ', 'a', 'b', 'Z', '7', 0xC4, 0xB3, 0xDA, 0xCD};
  if (!utf8) return glyphs;
  for (std::uint8_t g : {0x01, 0xB0, 0xDB, 0x18, 0xF8}) glyphs.push_back(g);
  return glyphs;
}

// A screen like the editor's: a background, boxes of another colour, runs of one glyph.
Grid randomGrid(std::mt19937& rng, const std::vector<std::uint8_t>& glyphs) {
  Grid grid;
  for (Cell& c : grid.cells) c = {' ', Black, LightGrey};
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int box = 0; box < 12; ++box) {
    const int top = pick(50), left = pick(80), h = 1 + pick(8), w = 1 + pick(30);
    const auto fg = static_cast<std::uint8_t>(pick(16)), bg = static_cast<std::uint8_t>(pick(16));
    const std::uint8_t glyph =
        glyphs[static_cast<std::size_t>(pick(static_cast<int>(glyphs.size())))];
    for (int r = top; r < std::min(50, top + h); ++r)
      for (int c = left; c < std::min(80, left + w); ++c) grid.at(r, c) = {glyph, fg, bg};
  }
  for (int i = 0; i < 300; ++i) {
    Cell& c = grid.at(pick(50), pick(80));
    c.glyph = glyphs[static_cast<std::size_t>(pick(static_cast<int>(glyphs.size())))];
    if (pick(3) == 0) c.fg = static_cast<std::uint8_t>(pick(16));
  }
  return grid;
}

std::string encode(FrameEncoder& encoder, const Grid& grid) {
  std::string out;
  encoder.encode(grid, out);
  return out;
}

}  // namespace

class FrameEncoderCaps : public testing::TestWithParam<CapsCase> {};

TEST_P(FrameEncoderCaps, TheTerminalShowsEveryGridOfASequence) {
  const TerminalCaps caps = GetParam().make();
  const bool utf8 = caps.enterAlternate.empty();
  FrameEncoder encoder(caps);
  VtScreen screen;
  std::mt19937 rng(20);
  const std::vector<std::uint8_t> glyphs = glyphSet(utf8);
  Grid grid = randomGrid(rng, glyphs);
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 20) {
      encoder.invalidate();  // as after a resize: all is drawn again over what is there
    } else if (frame % 7 == 3) {
      grid = randomGrid(rng, glyphs);
    } else {
      // An edit: a few cells, a run, a colour change, the caret somewhere.
      const int row = static_cast<int>(rng() % 50), col = static_cast<int>(rng() % 70);
      for (int c = col; c < col + 1 + static_cast<int>(rng() % 10); ++c)
        grid.at(row, c).glyph = glyphs[rng() % glyphs.size()];
      grid.at(static_cast<int>(rng() % 50), 79).bg = static_cast<std::uint8_t>(rng() % 16);
      grid.at(49, static_cast<int>(rng() % 80)).glyph = 'q';
    }
    grid.caret = {frame % 2 == 0, static_cast<int>(rng() % 50), static_cast<int>(rng() % 80)};
    const std::string bytes = encode(encoder, grid);
    screen.feed(bytes);
    ASSERT_EQ(screen.differences(grid), "") << "frame " << frame;
    ASSERT_EQ(screen.faults(), 0) << screen.faultLog();
    EXPECT_EQ(screen.cursorVisible(), grid.caret.visible) << "frame " << frame;
    if (grid.caret.visible) {
      EXPECT_EQ(screen.row(), grid.caret.row) << "frame " << frame;
      EXPECT_EQ(screen.col(), grid.caret.col) << "frame " << frame;
    }
    if (!utf8) {
      EXPECT_EQ(bytes.find_first_of(std::string("\x80\xff", 2)), std::string::npos)
          << "a byte of UTF-8 for a terminal without it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameEncoderCaps, testing::ValuesIn(kCaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameEncoder, SendsOnlyWhatChanged) {
  FrameEncoder encoder(vtCaps());
  std::mt19937 rng(7);
  Grid grid = randomGrid(rng, glyphSet(true));
  const std::string full = encode(encoder, grid);
  EXPECT_EQ(encode(encoder, grid), "") << "nothing changed";

  grid.at(10, 40) = {'x', White, Blue};
  const std::string edit = encode(encoder, grid);
  // A move, both colours in one sequence, the glyph.
  EXPECT_LE(edit.size(), 20u) << edit;
  EXPECT_NE(edit.find('x'), std::string::npos);

  // A blank's text colour shows nowhere: changing it sends nothing.
  grid.at(0, 0) = {' ', Black, LightGrey};
  encode(encoder, grid);
  grid.at(0, 0).fg = Yellow;
  EXPECT_EQ(encode(encoder, grid), "");
  EXPECT_GT(full.size(), 40 * edit.size());
}

TEST(FrameEncoder, ARepeatFollowsOnlyAOneByteGlyph) {
  FrameEncoder encoder(vtCaps());
  Grid grid;
  for (Cell& c : grid.cells) c = {' ', Black, LightGrey};
  for (int c = 0; c < 60; ++c) grid.at(3, c) = {0xC4, Black, LightGrey};  // ─, three bytes
  for (int c = 0; c < 60; ++c) grid.at(5, c) = {'=', Black, LightGrey};
  const std::string bytes = encode(encoder, grid);
  VtScreen screen;
  screen.feed(bytes);
  EXPECT_EQ(screen.differences(grid), "");
  EXPECT_EQ(screen.faults(), 0) << screen.faultLog();
  EXPECT_NE(bytes.find("=\x1b[59b"), std::string::npos) << "the run of = as one repeat";
  // The line is sent in full, 60 glyphs of three bytes.
  EXPECT_GT(bytes.size(), 180u);
}

// The whole screen is cleared in the background that leaves least to draw, not always the
// same one.
TEST(FrameEncoder, ClearsInTheCheapestBackground) {
  FrameEncoder encoder(vtCaps());
  Grid grid;
  for (Cell& c : grid.cells) c = {' ', Black, Cyan};
  for (int c = 0; c < 80; ++c) grid.at(0, c) = {' ', Black, LightGrey};
  const std::string bytes = encode(encoder, grid);
  VtScreen screen;
  screen.feed(bytes);
  EXPECT_EQ(screen.differences(grid), "");
  EXPECT_LT(bytes.size(), 40u) << "cleared in cyan, one line drawn";
}

TEST(FrameEncoder, AMessageOnAScreenOfAnySize) {
  FrameEncoder encoder(vtCaps());
  std::string out;
  encoder.encodeMessage({"Enlarge", "the window"}, 30, 120, out);
  VtScreen screen;
  screen.feed(out);
  EXPECT_EQ(screen.faults(), 0) << screen.faultLog();
  EXPECT_FALSE(screen.cursorVisible());
  // The next frame draws everything again.
  Grid grid;
  screen.feed(encode(encoder, grid));
  EXPECT_EQ(screen.differences(grid), "");
}
