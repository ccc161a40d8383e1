// varnek-ob's arguments, help, version, dump and exit statuses.

#include <gtest/gtest.h>

#include "ob_fixture.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"
#include "varnek/version.h"

namespace {

using namespace ob_test;
using testing_support::TempDir;

TEST(Cli, HelpVersionAndBadArgumentsGiveTheirStatuses) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  const std::string ob = (dir / "OBPZ").string();
  // One byte serves two cases: a plain file cannot be the parent of the export directory, and it
  // is too short to be exported as a data file.
  testing_support::writeBytes(dir / "plain", Bytes{1});
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string out;  // a part of standard output, or of standard error for status 2
  };
  const Case cases[] = {
      {"version", {"--version"}, 0, std::string("varnek-ob ") + varnek::kVersion + "\n"},
      {"help lists the subcommands", {"--help"}, 0, "dump"},
      {"help of a subcommand", {"import", "--help"}, 0, "--dry-run"},
      {"no subcommand", {}, 2, "A subcommand is required"},
      {"unknown subcommand", {"frobnicate"}, 2, "frobnicate"},
      {"unknown option before the subcommand",
       {"--bogus"},
       2,
       "The following argument was not expected: --bogus"},
      {"missing argument", {"export", ob}, 2, "DIR is required"},
      {"unknown option", {"diff", "--html", ob, ob}, 2, "--html"},
      {"dump of a file that is not there", {"dump", (dir / "none").string()}, 1, ""},
      {"export into a path under a file", {"export", ob, (dir / "plain" / "csv").string()}, 1, ""},
      {"export of a short file", {"export", (dir / "plain").string(), dir.path().string()}, 1, ""},
      {"diff of equal files", {"diff", ob, ob}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = runOb(c.args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    // Refusals of the arguments, status 2, are written to standard error; for the other cases the
    // text is looked for on standard output.
    const std::string& text = c.status == 2 ? run.err : run.out;
    EXPECT_NE(text.find(c.out), std::string::npos) << text;
    // Status 1 is a command that was understood and then failed; its message must begin with the
    // program's name, which rfind at position 0 tests.
    if (c.status == 1) {
      EXPECT_EQ(run.err.rfind("varnek-ob: ", 0), 0u) << run.err;
    }
  }
}

// Only the subcommand named first is given a parser, so the program's help, a subcommand's
// help asked for either way round and the usage line of a refusal are checked for each one.
TEST(Cli, EverySubcommandIsListedAndHasItsOwnHelp) {
  const std::string programHelp = runOb({"--help"}).out;
  for (const char* sub : {"dump", "export", "import", "diff", "check", "merge", "show", "refs"}) {
    SCOPED_TRACE(sub);
    // The line start, the two blanks and the blank after it tie the match to an entry of the list,
    // so a name that merely occurs in a description does not count.
    EXPECT_NE(programHelp.find(std::string("\n  ") + sub + " "), std::string::npos) << programHelp;
    const Outcome after = runOb({sub, "--help"}), before = runOb({"--help", sub});
    EXPECT_EQ(after.status, 0);
    EXPECT_TRUE(after.out.find(std::string("\nUsage: varnek-ob ") + sub + " [OPTIONS] ") !=
                std::string::npos)
        << after.out;
    EXPECT_EQ(before.out, after.out);
    // Named without its arguments, a subcommand is refused, and the usage line that ends the
    // message is the program's own, not the subcommand's.
    const Outcome bare = runOb({sub});
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(bare.err.ends_with("\nUsage: varnek-ob [OPTIONS] SUBCOMMAND\n")) << bare.err;
  }
  EXPECT_TRUE(runOb({"frob"}).err.ends_with("\nUsage: varnek-ob [OPTIONS] SUBCOMMAND\n"));
}

TEST(Cli, DumpNamesEveryByte) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  const Outcome run = runOb({"dump", (dir / "OBPZ").string()});
  ASSERT_EQ(run.status, 0);
  const Bytes bytes = testing_support::readBytes(dir / "OBPZ");
  // The dump has exactly one line for each byte, so a byte skipped or listed twice changes the
  // count.
  EXPECT_EQ(static_cast<std::size_t>(std::count(run.out.begin(), run.out.end(), '\n')),
            bytes.size());
  // A line gives the offset, the record, its slot, the field, a place within fields of several
  // bytes, and the value; 7000 has a dash instead of a record. At 9280 the value is 84, the T that
  // starts unit 2's name T-34/76. The leading line end keeps an offset from matching the tail of a
  // longer one.
  for (const char* line :
       {"\n24755 unit 5 Cost 54\n", "\n17264 unit 1 ArmorVsAp 1 50\n", "\n9280 unit 2 Name 1 84\n",
        "\n7000 - ", "\n35710 formation 1 Member 1 1\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
}

}  // namespace

namespace {

TEST(Cli, ExportReplacesCsvFilesOnlyWithForce) {
  TempDir dir;
  testing_support::writeSampleSet(dir.path());
  const std::string ob = (dir / "OBPZ").string(), csv = (dir / "csv").string();
  ASSERT_EQ(runOb({"export", ob, csv}).status, 0);
  // Changed contents show whether a refused export left the file alone; the refusal itself comes
  // from the files being there, as units.csv, which was not edited, is named too.
  writeText(dir / "csv" / "weapons.csv", "edited by hand\n");
  const Outcome refused = runOb({"export", ob, csv});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find((dir / "csv" / "units.csv").string() +
                             ": is there already; --force replaces it\n"),
            std::string::npos)
      << refused.err;
  EXPECT_TRUE(refused.err.ends_with("varnek-ob: nothing was written\n")) << refused.err;
  EXPECT_EQ(readText(dir / "csv" / "weapons.csv"), "edited by hand\n");
  EXPECT_EQ(runOb({"export", "--force", ob, csv}).status, 0);
  EXPECT_TRUE(readText(dir / "csv" / "weapons.csv").starts_with("Slot,Name,"));
}

}  // namespace
