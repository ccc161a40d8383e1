// Cells as export writes them and import reads them: names, coded fields and numbers.

#include "cell_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ob::Kind;

TEST(CellText, NamesAsGlyphsAndEscapesAndBack) {
  struct Case {
    const char* what;
    std::string bytes;  // padded to 15 with blanks
    std::string cell;
  };
  const Case cases[] = {
      {"trailing blanks cut", "Pz IVH", "Pz IVH"},
      {"leading blanks kept", "  Pz", "  Pz"},
      {"all blank", "", ""},
      {"backslash doubled", "a\\b", "a\\\\b"},
      {"0xFF escaped", "x\xFF", "x\\xFF"},
      {"NUL escaped", std::string("a\0b", 3), "a\\x00b"},
      {"control byte as its picture", "\x01\x1B", "\xE2\x98\xBA\xE2\x86\x90"},
      {"box drawing and accents", "\xB3\x82", "\xE2\x94\x82\xC3\xA9"},
      {"CSV's own characters", "a,\"b\"", "a,\"b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const data::Name name(c.bytes);
    EXPECT_EQ(ob::nameCell(name), c.cell);
    const ob::Parsed<data::Name> back = ob::parseNameCell(c.cell);
    ASSERT_TRUE(back.value) << back.why;
    EXPECT_EQ(*back.value, name);
  }
  // An escape may stand for any byte, a printable one too.
  EXPECT_EQ(ob::parseNameCell("\\x41\\x62").value, data::Name("Ab"));
}

TEST(CellText, CodedFieldsReadAsTheirTextsOrNumbers) {
  struct Case {
    Kind kind;
    int code;
    const char* cell;
  };
  const Case cases[] = {
      {Kind::Date, 61, "June   1941"},
      {Kind::Date, 0, "Sept   1939"},
      {Kind::Date, 15, "Jan+   1945"},
      {Kind::Date, 5, "5"},
      {Kind::Nationality, 0, "German"},
      {Kind::Nationality, 18, "18"},
      {Kind::UnitClass, 50, "Atk Heliocpter"},
      {Kind::FormationType, 2, "2 - Infantry"},
      {Kind::Number, 254, "254"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ob::valueCell(c.kind, c.code), c.cell);
    EXPECT_EQ(ob::parseValueCell(c.kind, c.cell, 255).value, c.code);
  }
  // Texts match with any letter case and any run of blanks; numbers stand for codes too.
  EXPECT_EQ(ob::parseValueCell(Kind::Date, "june 1941", 255).value, 61);
  EXPECT_EQ(ob::parseValueCell(Kind::Nationality, "us marines", 255).value, 13);
  EXPECT_EQ(ob::parseValueCell(Kind::Nationality, "7", 255).value, 7);
  EXPECT_EQ(ob::parseValueCell(Kind::Number, "007", 255).value, 7);
  EXPECT_EQ(ob::parseValueCell(Kind::Number, "99999999999999999999", 255).why, "is above 255");
}

TEST(CellText, ScaledFacingsReachAsFarAsTheirByte) {
  EXPECT_EQ(ob::highestValue(Kind::ArmorVsAp, 14, 1), 444);  // 255 * 1.74 = 443.7
  EXPECT_EQ(ob::highestValue(Kind::ArmorVsAp, 25, 1), 510);  // factor 2: 511 / 2 rounds to 256
  EXPECT_EQ(ob::highestValue(Kind::ArmorVsAp, 14, 7), 255);  // Top is never scaled
  EXPECT_EQ(ob::highestValue(Kind::ArmorVsAp, 26, 2), 255);  // not scaled in slot 26
  EXPECT_EQ(ob::highestValue(Kind::Number, 14, 1), 255);
}

}  // namespace
