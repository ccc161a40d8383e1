/*
 * Checks what a command line is parsed into and what the program then does with it. Most tests
 * call run, which hands back the parse result with the text of both streams, and read it through
 * status and place: a number is an exit status, a StartPlace means the program goes on. The path
 * tests do this against a temporary directory that holds a sample set. The last fixture carries a
 * parsed StartPlace further, through startAt and the start screen, to the open dialog or the unit
 * editor.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "forms/file_system.h"
#include "shell/first.h"
#include "shell/open_box.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"
#include "units/units.h"
#include "varnek/version.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ShellTest;

struct Outcome {
  shell::CommandLine result;
  std::string out;
  std::string err;
};

// Takes the arguments without the program name, which goes in front here, so run({}) passes an
// argc of 1. The pointers in argv point into the strings of args, so they are gathered only after
// the insert, which may move those strings.
Outcome run(std::vector<std::string> args) {
  args.insert(args.begin(), "varnek");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  shell::CommandLine result =
      shell::parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  return {std::move(result), out.str(), err.str()};
}

// Gives -1 for a result that holds no exit status, so tests that expect a start place assert -1
// before they call place.
int status(const Outcome& o) {
  const int* s = std::get_if<int>(&o.result);
  return s == nullptr ? -1 : *s;
}

// Throws std::bad_variant_access when the result is an exit status. The reference points into o,
// so the Outcome must outlive it.
const shell::StartPlace& place(const Outcome& o) {
  return std::get<shell::StartPlace>(o.result);
}

constexpr const char* kUsage = "Usage: varnek [OPTIONS] [PATH]\n";

TEST(CommandLine, NoArgumentStartsInTheWorkingDirectory) {
  const Outcome o = run({});
  ASSERT_EQ(status(o), -1);
  EXPECT_EQ(place(o).directory, "");
  EXPECT_EQ(place(o).fileName, "");
  EXPECT_EQ(o.out + o.err, "");
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutError) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(status(help), 0);
  EXPECT_NE(help.out.find(kUsage), std::string::npos);
  EXPECT_NE(help.out.find("F1"), std::string::npos);
  EXPECT_NE(help.out.find("man varnek"), std::string::npos);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(run({"-h"}).out, help.out);

  const Outcome version = run({"--version"});
  EXPECT_EQ(status(version), 0);
  EXPECT_EQ(version.out,
            std::string("varnek ") + varnek::kVersion + "\n" + varnek::kCopyright + "\n");
  EXPECT_EQ(version.err, "");
}

class CommandLinePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "ob");
    testing_support::writeSampleSet(dir / "ob");
    std::ofstream(dir / "ob" / "notes.txt") << "notes";
#ifndef _WIN32  // Windows has no FIFOs
    // The name fits the OB pattern, so only the kind of file can be the reason to refuse it.
    ASSERT_EQ(mkfifo((dir / "ob" / "OBXX").c_str(), 0600), 0);
#endif
  }
  // A path as the user writes it on this system, and as the dialog's lists carry it.
  std::string at(const std::string& name) const {
    return (dir / name).make_preferred().string();
  }
  std::string listed(const std::string& name) const {
    return forms::textFromPath(dir / name);
  }

  testing_support::TempDir dir;
};

TEST_F(CommandLinePaths, ADirectoryOrAnObFile) {
  // A directory: the dialog starts there, made absolute and plain.
  const Outcome d = run({at("ob/../ob/")});
  ASSERT_EQ(status(d), -1) << d.err;
  EXPECT_EQ(place(d).directory, listed("ob"));
  EXPECT_EQ(place(d).fileName, "");

  // An OB file, any name the dialog lists, in any case.
  for (const char* name : {"OBPZ", "obus"}) {
    // Renamed just before the second round, so that the lower-case name is the one on the disk
    // when it is parsed; the first round uses OBPZ as written.
    if (std::string(name) == "obus") fs::rename(dir / "ob" / "OBUS", dir / "ob" / "obus");
    const Outcome f = run({at("ob/") + name});
    ASSERT_EQ(status(f), -1) << f.err;
    EXPECT_EQ(place(f).directory, listed("ob"));
    EXPECT_EQ(place(f).fileName, name);
    EXPECT_EQ(f.out + f.err, "");
  }
}

TEST_F(CommandLinePaths, WrongArgumentsGiveOneLineTheUsageAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // The doubled directory and notes.txt both exist, so they are refused for the number of paths
  // and for the name, not for being missing.
  const std::vector<Case> cases = {
      {{"--bogus"}, "varnek: The following argument was not expected: --bogus"},
      {{at("ob"), at("ob")}, "varnek: The following argument was not expected: " + at("ob")},
      {{at("missing")}, "varnek: " + at("missing") + ": No such file or directory"},
      {{at("ob/notes.txt")},
       "varnek: " + at("ob/notes.txt") +
           ": not an OB file (its name is OB and up to two more "
           "characters, as OBPZ)"},
#ifndef _WIN32
      {{at("ob/OBXX")}, "varnek: " + at("ob/OBXX") + ": neither a directory nor a regular file"},
#endif
      {{""}, "varnek: PATH is empty"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(status(o), 2) << c.line;
    // Compared as a whole, not searched: nothing may stand before the message or after the usage
    // line.
    EXPECT_EQ(o.err, c.line + "\n" + kUsage);
    EXPECT_EQ(o.out, "");
  }
}

TEST_F(CommandLinePaths, ADirectoryTheDialogCannotListIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no permission bits that keep a directory from being listed";
#else
  if (geteuid() == 0) GTEST_SKIP() << "root reads every directory";
#endif
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::none);
  const Outcome o = run({at("locked")});
  // Given back before the checks, so that the directory can be read and removed again whatever
  // they find.
  fs::permissions(dir / "locked", fs::perms::owner_all);
  EXPECT_EQ(status(o), 2);
  EXPECT_EQ(o.err, "varnek: " + at("locked") + ": Permission denied\n" + kUsage);
}

// The run started at a place: the first dialog opens there, and a named file at once.
class StartAtTest : public ShellTest {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "ob");
    testing_support::writeSampleSet(dir / "ob");
  }
  void startWith(const std::string& argument) {
    const Outcome o = run({argument});
    ASSERT_EQ(status(o), -1) << o.err;
    shell::startAt(place(o), state);
    first = &app.create<shell::First>(app, state);
    app.show(*first);
    app.pump();
  }
  shell::OpenBox* dialog() const { return dynamic_cast<shell::OpenBox*>(app.activeForm()); }
  // The set's directory as the lists and the session carry it, and as the screen shows it.
  std::string ob() const { return forms::textFromPath(dir / "ob"); }
  std::string shown(const std::string& name) const { return forms::shownPath(ob() + name); }

  shell::First* first = nullptr;
};

TEST_F(StartAtTest, ADirectoryOpensTheDialogThere) {
  then([this] {
    shell::OpenBox* box = dialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->File1->directory(), ob());
    EXPECT_EQ(box->Dir1->path(), ob());
    EXPECT_EQ(box->Pathlabel->caption(), shown("/OBBR"));
    terminal.key(forms::key::alt('c'));  // Cancel
  });
  startWith(ob());
  EXPECT_EQ(unitEditor(), nullptr);
}

TEST_F(StartAtTest, AFileOpensAtOnce) {
  startWith(ob() + "/OBPZ");
  ASSERT_NE(unitEditor(), nullptr);
  EXPECT_TRUE(app.isShowing(*unitEditor()));
  // The session keeps the directory with a closing slash, while the dialog's lists in the test
  // above hold it without one.
  EXPECT_EQ(session.ObDirectory, ob() + "/");
  EXPECT_EQ(session.ObFileName, "OBPZ");
  EXPECT_TRUE(onScreen("Editing: " + shown("/OBPZ")));
  EXPECT_EQ(state.fileToOpen, "");
}

TEST_F(StartAtTest, ARefusedFileLeavesTheUserInTheDialogOnItsDirectory) {
  // One of the other four files goes, not the named one, so OBPZ still passes as an argument and
  // the refusal comes only when the dialog tries to open the set.
  fs::remove(dir / "ob" / "OBJA");
  then([this] {
    // The refusal shows over the dialog.
    EXPECT_TRUE(onScreen("FILE READ ERROR!"));
    EXPECT_TRUE(onScreen("Not all 5 OB files were found!."));
    EXPECT_TRUE(onScreen("OPEN ORDER OF BATTLE"));
    terminal.key(forms::key::Enter);
  });
  then([this] {
    shell::OpenBox* box = dialog();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(onScreen("FILE READ ERROR!"));
    EXPECT_EQ(box->File1->directory(), ob());
    EXPECT_EQ(box->File1->fileName(), "OBPZ");
    terminal.key(forms::key::alt('c'));  // Cancel
  });
  startWith(ob() + "/OBPZ");
  // A step left in the queue would mean that its checks were never made.
  EXPECT_EQ(steps.size(), 0u);
  EXPECT_EQ(unitEditor(), nullptr);
  // Only the first dialog of the run opens the named file.
  EXPECT_EQ(state.fileToOpen, "");
}

}  // namespace
