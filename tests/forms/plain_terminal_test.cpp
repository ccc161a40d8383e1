// Drawn without colours, what the colours told apart stays apart: the focus, the selection and
// the lit menu item against what surrounds each of them; drawn without UTF-8, the scroll bar's
// thumb against its track.

#include <gtest/gtest.h>

#include "forms/cell.h"
#include "forms/term/terminal_caps.h"

namespace forms {
namespace {

struct Colours {
  std::uint8_t fg, bg;
};

TEST(Monochrome, HighlightsStandApartFromWhatSurroundsThem) {
  struct Case {
    const char* what;
    Colours plain, highlighted;
  };
  const Case cases[] = {
      {"a text box on its window", {Black, LightGrey}, {White, LightGrey}},
      {"selected text in a text box", {White, LightGrey}, {White, Blue}},
      {"the focused list's selected row", {Black, LightGrey}, {White, Blue}},
      {"an unfocused list's selected row", {Black, LightGrey}, {Black, Cyan}},
      {"a focused and an unfocused selection", {Black, Cyan}, {White, Blue}},
      {"the focused drop-down", {White, LightGrey}, {White, Blue}},
      {"the focused button", {Black, LightGrey}, {White, LightGrey}},
      {"an access letter", {Black, LightGrey}, {Red, LightGrey}},
      {"an open menu on its window", {Black, LightGrey}, {Black, Cyan}},
      {"the lit menu item", {Black, Cyan}, {Cyan, Black}},
  };
  for (const Case& c : cases) {
    EXPECT_NE(monochromeLook(c.plain.fg, c.plain.bg),
              monochromeLook(c.highlighted.fg, c.highlighted.bg))
        << c.what;
  }
  // The windows are light: their own colours in reverse video, their text plain.
  EXPECT_EQ(monochromeLook(Black, LightGrey), (MonochromeLook{false, true}));
}

// Without UTF-8 a scroll bar's thumb and track, and its arrows, stay apart: through the
// alternate characters where the terminal has them, as ASCII where it has none.
TEST(GlyphsWithoutUtf8, ScrollBarThumbTrackAndArrowsStayApart) {
  constexpr std::uint8_t kTrack = 0xB1, kThumb = 0xDB, kUp = 0x1E, kDown = 0x1F;
  TerminalCaps plain;
  fillGlyphs(plain, false, "");
  EXPECT_EQ(plain.glyphs[kThumb], "#");
  EXPECT_EQ(plain.glyphs[kTrack], ":");
  EXPECT_EQ(plain.glyphs[kUp], "^");
  EXPECT_EQ(plain.glyphs[kDown], "v");
  EXPECT_FALSE(plain.alternateGlyphs.any());

  TerminalCaps vt100;
  vt100.enterAlternate = "\x0e";
  vt100.leaveAlternate = "\x0f";
  fillGlyphs(vt100, false, "aa00--..qqxx");
  for (std::uint8_t g : {kTrack, kThumb, kUp, kDown})
    EXPECT_TRUE(vt100.alternateGlyphs[g]) << int{g};
  EXPECT_EQ(vt100.glyphs[kTrack], "a");
  EXPECT_EQ(vt100.glyphs[kThumb], "0");
  EXPECT_EQ(vt100.glyphs[kUp], "-");
  EXPECT_EQ(vt100.glyphs[kDown], ".");
}

}  // namespace
}  // namespace forms
