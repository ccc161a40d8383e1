/*
 * Runs the shell's quit and unload prompts against a unit editor that holds one unsaved cost
 * change, and checks what each answer leaves on the screen and on disk. The fixture writes a
 * sample set, shows the editor, takes a snapshot of the directory and only then makes the edit, so
 * a later comparison with the snapshot tells whether a save took place. Tests that expect a prompt
 * queue its answers with then() first, because ExitToDos and UnloadFile run the prompt before they
 * return.
 */
#include "shell/quit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/layout.h"
#include "forms/file_system.h"
#include "shell/first.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"
#include "units/units.h"

namespace {

using forms::key::alt;
using testing_support::ShellTest;
namespace fs = std::filesystem;

// A unit editor on OBPZ of a sample set, with an edit not yet saved.
class QuitTest : public ShellTest {
 protected:
  void SetUp() override {
    testing_support::writeSampleSet(dir.path());
    session.ObDirectory = forms::textFromPath(dir.path()) + "/";
    session.ObFileName = "OBPZ";
    units = &app.create<units::Units>(app, session, state.keeps);
    app.show(*units);
    app.pump();
    ASSERT_FALSE(units->loadFailed());
    original = testing_support::readDirectory(dir.path());
    // The table is written directly, not through a text box, so the change has to be reported by
    // hand for the prompt to count it.
    session.tables.units[2].Cost = 201;
    session.changes.markChanged();
  }
  bool saved() const {
    // 201 fits in one byte, so the byte at unit 2's cost offset is enough to compare.
    return testing_support::readBytes(dir / "OBPZ")[data::offset::cost(2)] == 201;
  }
  bool untouched() const { return testing_support::readDirectory(dir.path()) == original; }

  units::Units* units = nullptr;
  std::map<std::string, testing_support::Bytes> original;
};

TEST_F(QuitTest, CancelInTheQuitPromptChangesNothing) {
  then({forms::key::Esc});
  shell::ExitToDos(state);
  EXPECT_TRUE(screenShowed("EXITING TO DOS!"));
  EXPECT_TRUE(screenShowed("Do you wish to save first?"));
  EXPECT_FALSE(app.quitting());
  EXPECT_EQ(shell::lastLine(state), "");
  EXPECT_TRUE(app.isShowing(*units));
  EXPECT_EQ(units->ChangesLabel->caption(), "1");
  EXPECT_TRUE(untouched());
}

class QuitAnswer : public QuitTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitAnswer, EndsAndSavesAsAnswered) {
  const bool yes = GetParam() == alt('y');
  then({GetParam()});
  shell::ExitToDos(state);
  EXPECT_TRUE(screenShowed("EXITING TO DOS!"));
  EXPECT_TRUE(app.quitting());
  EXPECT_EQ(shell::lastLine(state), "Bye!");
  EXPECT_FALSE(app.isShowing(*units));
  EXPECT_EQ(saved(), yes);
  // A Yes rewrites files, so only a No can be held to the snapshot.
  if (!yes) {
    EXPECT_TRUE(untouched());
  }
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, QuitAnswer, ::testing::Values(alt('y'), alt('n')),
                         [](const auto& info) { return info.param == alt('y') ? "Yes" : "No"; });

TEST_F(QuitTest, CleanEditorQuitsWithoutAsking) {
  // The table still holds 201 here; the prompt goes by the change mark, not by comparing the table
  // with the file.
  session.changes.markSaved();
  shell::ExitToDos(state);
  EXPECT_TRUE(screens.empty());
  EXPECT_TRUE(app.quitting());
  EXPECT_TRUE(untouched());
}

TEST_F(QuitTest, AFailedSaveInThePromptKeepsTheProgramRunning) {
  // Only OBMA refuses the write. The untouched() checks below therefore also demand that no other
  // file of the set, OBPZ included, was replaced before the failure.
  fs::permissions(dir / "OBMA", fs::perms::owner_read);
  then({alt('y')});
  then({forms::key::Enter});  // the write error
  shell::ExitToDos(state);
  EXPECT_TRUE(screenShowed("FILE WRITE ERROR!"));
  EXPECT_FALSE(app.quitting());
  EXPECT_TRUE(app.isShowing(*units));
  EXPECT_EQ(units->ChangesLabel->caption(), "1");
  EXPECT_TRUE(untouched());

  // OBMA is still read-only, so the same two answers meet the same write error on the unload path.
  then({alt('y')});
  then({forms::key::Enter});
  shell::UnloadFile(state);
  EXPECT_TRUE(screenShowed("UNLOADING FILE!"));
  EXPECT_TRUE(app.isShowing(*units));
  EXPECT_EQ(state.first, nullptr);  // no start screen came back
  EXPECT_TRUE(steps.empty());
}

TEST_F(QuitTest, ReloadPromptCancelChangesNothing) {
  then({forms::key::Esc});
  shell::UnloadFile(state);
  EXPECT_TRUE(screenShowed("UNLOADING FILE!"));
  EXPECT_TRUE(app.isShowing(*units));
  EXPECT_EQ(units->ChangesLabel->caption(), "1");
  EXPECT_EQ(state.first, nullptr);
  EXPECT_TRUE(untouched());
}

}  // namespace
