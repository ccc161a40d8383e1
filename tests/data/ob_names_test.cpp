/*
 * Checks the lookup of an OB file by name without regard to case: findObEntry returns the entry as
 * spelled in the directory, gives nullopt when there is none, and throws when two entries match or
 * the directory is missing, while requireObEntry also throws for a missing entry. matchingEntries
 * does the same comparison on a plain list.
 */
#include "data/ob_names.h"

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

TEST(ObNames, MatchInAnyCaseAndKeepTheEntrySpelling) {
  TempDir dir;
  testing_support::writeBytes(dir / "obpz", {1});
  testing_support::writeBytes(dir / "ObJa", {1});
  testing_support::writeBytes(dir / "OBPZ.bak", {1});
  EXPECT_EQ(data::findObEntry(dir.path(), "OBPZ"), dir / "obpz");
  EXPECT_EQ(data::findObEntry(dir.path(), "OBJA"), dir / "ObJa");
  EXPECT_EQ(data::findObEntry(dir.path(), "OBUS"), std::nullopt);
  EXPECT_THROW(data::requireObEntry(dir.path(), "OBUS"), data::ObFileError);

  // Two spellings can stand side by side only where the file system tells case apart; elsewhere
  // the second write would land in obpz.
  if (testing_support::namesDifferInCase(dir.path())) {
    testing_support::writeBytes(dir / "OBPZ", {1});
    try {
      data::findObEntry(dir.path(), "obpz");
      ADD_FAILURE() << "two entries matched without an error";
    } catch (const data::ObFileError& e) {
      EXPECT_NE(e.reason().find("OBPZ"), std::string::npos) << e.reason();
      EXPECT_NE(e.reason().find("obpz"), std::string::npos) << e.reason();
    }
  }
  EXPECT_THROW(data::findObEntry(dir / "nowhere", "OBPZ"), data::ObFileError);
}

TEST(ObNames, MatchingEntriesOfAListing) {
  const std::vector<std::string> entries{"OBBR", "obbr", "OBBRX", "OBB", "OBUS"};
  EXPECT_EQ(data::matchingEntries(entries, "ObBr"), (std::vector<std::string>{"OBBR", "obbr"}));
  EXPECT_EQ(data::matchingEntries(entries, "OBJA"), std::vector<std::string>{});
  EXPECT_TRUE(data::sameNameIgnoringCase("obus", "OBUS"));
  EXPECT_FALSE(data::sameNameIgnoringCase("obu", "OBUS"));
}

}  // namespace
