// Code page 437 to Unicode and back, and reading UTF-8.

#include "charset/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using charset::cp437FromUnicode;
using charset::cp437ToUnicode;
using charset::cp437ToUtf8;
using charset::nextUtf8;

TEST(Cp437, EveryByteButNulComesBackFromItsGlyph) {
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(cp437FromUnicode(cp437ToUnicode(byte)), byte) << "byte " << b;
  }
  // NUL shows as a blank; the blank is the space byte.
  EXPECT_EQ(cp437ToUnicode(0), U' ');
  EXPECT_EQ(cp437FromUnicode(U' '), 0x20);
  EXPECT_EQ(cp437FromUnicode(U'\u20AC'), std::nullopt);  // no euro sign in code page 437
  EXPECT_EQ(cp437FromUnicode(U'\n'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(char32_t{0x1F600}), std::nullopt);
}

TEST(Cp437, Utf8OfEveryGlyphReadsBackAsThatCharacter) {
  for (int b = 0; b < 256; ++b) {
    const std::string text = cp437ToUtf8(static_cast<std::uint8_t>(b));
    std::size_t at = 0;
    EXPECT_EQ(nextUtf8(text, at), cp437ToUnicode(static_cast<std::uint8_t>(b))) << "byte " << b;
    EXPECT_EQ(at, text.size());
  }
}

TEST(Cp437, MalformedUtf8IsRefusedWithoutMoving) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"lone continuation byte", "\x80"},      {"cut sequence", "\xE2\x94"},
      {"overlong slash", "\xC0\xAF"},          {"surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"}, {"bad lead byte", "\xFF"},
  };
  for (const Case& c : cases) {
    std::size_t at = 0;
    EXPECT_EQ(nextUtf8(c.text, at), std::nullopt) << c.what;
    EXPECT_EQ(at, 0u) << c.what;
  }
  std::size_t at = 0;
  EXPECT_EQ(nextUtf8("\xF0\x9F\x98\x80", at), char32_t{0x1F600});
  EXPECT_EQ(at, 4u);
}

}  // namespace
