// Code page 437 to Unicode and back, and reading UTF-8.

#include "charset/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using charset::cp437FromUnicode;
using charset::cp437ToUnicode;
using charset::cp437ToUtf8;
using charset::nextUtf8;
using charset::utf8ToCp437;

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

TEST(Cp437, Utf8TextShowsAsItsCodePage437Bytes) {
  EXPECT_EQ(utf8ToCp437("/home/j\u00fcrgen/OB"), "/home/j\x81rgen/OB");
  EXPECT_EQ(utf8ToCp437("\u00c4\u00e4 \u2591"), "\x8e\x84 \xb0");
  // What code page 437 lacks shows as '?'; bytes that are no UTF-8 stay as they are.
  EXPECT_EQ(utf8ToCp437("\u20ac \U0001F600 \n"), "? ? ?");
  EXPECT_EQ(utf8ToCp437("a\xff\xc3"), "a\xff\xc3");
}

TEST(Cp437, AsciiShowsAsItselfAndControlCodesAsQuestionMarks) {
  for (int b = 0; b < 0x80; ++b) {
    const char c = static_cast<char>(b);
    const char shown = b >= 0x20 && b <= 0x7E ? c : '?';
    // Alone, and inside text with characters on either side that are no ASCII.
    EXPECT_EQ(utf8ToCp437(std::string(1, c)), std::string(1, shown)) << "byte " << b;
    EXPECT_EQ(utf8ToCp437("ab" + std::string(1, c) + "\u00e4" + std::string(1, c) + "z"),
              "ab" + std::string(1, shown) + "\x84" + std::string(1, shown) + "z")
        << "byte " << b;
  }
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
      {"lone continuation byte", "\x80"},
      {"cut sequence", "\xE2\x94"},
      {"overlong slash", "\xC0\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"bad lead byte", "\xFF"},
      {"overlong A", "\xC1\x81"},
      {"overlong blank, three bytes", "\xE0\x80\xA0"},
      {"overlong box corner, four bytes", "\xF0\x82\x94\x8C"},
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

// Read as it arrives from a terminal: what may still become a character waits, what cannot
// is dropped at once, as few bytes as possible, so the byte that ended it is read afresh.
TEST(Cp437, Utf8ScanTellsACutCharacterFromABadOne) {
  using Status = charset::Utf8Scan::Status;
  struct Case {
    const char* what;
    std::string text;
    Status status;
    std::size_t length;
  };
  const Case cases[] = {
      {"box corner", "\xE2\x94\x8C!", Status::Character, 3},
      {"first byte of three", "\xE2", Status::Incomplete, 1},
      {"two of three", "\xE2\x94", Status::Incomplete, 2},
      {"two of four", "\xF0\x9F", Status::Incomplete, 2},
      {"an ASCII byte where a continuation belongs", "\xE2x", Status::Invalid, 1},
      {"overlong lead", "\xC0", Status::Invalid, 1},
      {"overlong second byte, known before the third", "\xE0\x9F", Status::Invalid, 1},
      {"surrogate", "\xED\xB0", Status::Invalid, 1},
      {"beyond U+10FFFF", "\xF4\x90", Status::Invalid, 1},
      {"third byte bad", "\xE2\x94(", Status::Invalid, 2},
  };
  for (const Case& c : cases) {
    const charset::Utf8Scan scan = charset::scanUtf8(c.text);
    EXPECT_EQ(scan.status, c.status) << c.what;
    EXPECT_EQ(scan.length, c.length) << c.what;
  }
  EXPECT_EQ(charset::scanUtf8("\xE2\x94\x8C").character, char32_t{0x250C});
}

}  // namespace
