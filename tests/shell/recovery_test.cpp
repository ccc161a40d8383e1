// Ctrl+C in each window, the recovery copy kept when the program is made to end, and the
// offer to restore it at the next OK.

#include "shell/recovery.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "app/undo.h"
#include "data/load.h"
#include "data/recovery.h"
#include "data/save.h"
#include "formations/groups.h"
#include "shell/first.h"
#include "shell/quit.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/shell_fixture.h"
#include "support/system_differences.h"
#include "support/working_directory.h"
#include "units/units.h"
#include "weapons/weapons.h"

namespace {

using forms::key::alt;
using forms::key::CtrlC;
using testing_support::ShellTest;
namespace fs = std::filesystem;

// A sample set in the working directory and a state directory of the test's own.
class RecoveryTest : public ShellTest {
 protected:
  // The snapshot is taken while the set is fresh, before the program can write to it. The state
  // directory is only named here, not created, so a test can check that nothing made it.
  void SetUp() override {
    fs::create_directory(ob);
    testing_support::writeSampleSet(ob);
    original = testing_support::readDirectory(ob);
    workingDirectory.enter(ob);
    stateRoot.emplace(testing_support::kStateRootVariable, (dir / "state").string());
  }
  // Starts the program on OBPZ as its OK does; steps queued before answer the boxes.
  void openObpz() {
    state.fileToOpen = "OBPZ";
    app.show(app.create<shell::First>(app, state));
    app.pump();
  }
  // There may be no editing window yet, for instance when the program ended at the restore
  // question, so the pointer is tested before it is used.
  bool editorShowing() const {
    return session.editingWindow.form() != nullptr && app.isShowing(*session.editingWindow.form());
  }
  bool obUntouched() const { return testing_support::readDirectory(ob) == original; }
  // Searches with the same places, directory and file name that keepChangedCopy() writes with. The
  // directory is read anew on each call, so a copy removed meanwhile gives an empty result.
  std::optional<data::Recovery> kept() const {
    return data::findRecovery(data::recoveryPlaces(ob, dir / "state"), ob, "OBPZ");
  }
  // A copy of OBPZ with unit 2's cost at 201, as a hang-up at 22:41 would have left it.
  void keepChangedCopy() {
    // The change goes into tables loaded apart from the session and from there only into the
    // recovery copy. OBPZ itself keeps its old cost, so 201 in the session later can only have
    // come from the copy.
    data::Tables tables = data::loadObFile(ob / "OBPZ");
    tables.units[2].Cost = 201;
    std::vector<data::ObFileImage> images;
    ASSERT_NO_THROW(images = data::buildObFileImages(tables, ob, "OBPZ").value());
    // The fingerprint describes OBPZ as it stands at this moment. A test that saves other data to
    // the file afterwards makes the two disagree, which is what brings up the "has changed since"
    // wording.
    ASSERT_TRUE(data::writeRecovery(data::recoveryPlaces(ob, dir / "state"), ob, "OBPZ", images,
                                    "2026-12-23 22:41",
                                    data::fingerprintOf(testing_support::readBytes(ob / "OBPZ"))));
  }

  fs::path ob = dir / "ob";
  testing_support::WorkingDirectory workingDirectory;
  // Optional because the variable is to be set in SetUp(), not when the fixture is constructed.
  std::optional<testing_support::ScopedVariable> stateRoot;
  std::map<std::string, testing_support::Bytes> original;
};

TEST_F(RecoveryTest, CtrlCClosesTheWeaponAndFormationEditorsAndQuitsTheUnitEditor) {
  openObpz();
  ASSERT_TRUE(editorShowing());
  // Alt+W opens the weapon editor and Alt+F the formation editor, both from the unit editor.
  for (int button : {alt('w'), alt('f')}) {
    bool inEditor = false;
    then([&] {
      // Checks that another window is on top before Ctrl+C is sent; in the unit editor the same
      // key would quit. As inEditor starts out false, a step that never ran fails the test too.
      inEditor = app.activeForm() != session.editingWindow.form();
      terminal.key(CtrlC);
    });
    terminal.key(button);
    app.pump();
    EXPECT_TRUE(inEditor);
    EXPECT_EQ(app.activeForm(), session.editingWindow.form());
  }
  // With unsaved changes the quit question; Cancel stays, No ends.
  session.changes.markChanged();
  then({forms::key::Esc});
  terminal.key(CtrlC);
  app.pump();
  EXPECT_TRUE(screenShowed("EXITING TO DOS!"));
  EXPECT_TRUE(editorShowing());
  then({'n'});
  terminal.key(CtrlC);
  app.pump();
  EXPECT_TRUE(app.quitting());
  EXPECT_EQ(shell::lastLine(state), "Bye!");
  EXPECT_TRUE(obUntouched());
}

TEST_F(RecoveryTest, AHangUpKeepsWhatAnOpenFormationEditorChanged) {
  openObpz();
  then([&] {
    formations::Groups& groups = *onTop<formations::Groups>();
    groups.setFocus(*groups.Text[formations::kNameBox]);
    terminal.key(forms::key::End);
    terminal.type("Z");
    // The event waits behind the typed keys, so it arrives when the name box already holds the Z
    // but the formation editor is still open and has not handed its change over.
    terminal.push(forms::EndEvent{testing_support::kHangUpSignal});
  });
  terminal.key(alt('f'));
  app.pump();
  EXPECT_FALSE(session.changes.hasUnsavedChanges());  // handed over only on closing
  EXPECT_TRUE(app.quitting());
  EXPECT_EQ(app.endSignal(), testing_support::kHangUpSignal);
  EXPECT_TRUE(obUntouched());
  const std::optional<data::Recovery> copy = kept();
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->place, ob / ".varnek-recovery");
  // The match alone would also hold if the Z had never reached the table. That the name differs
  // from the one in OBPZ rules this out.
  EXPECT_EQ(data::loadRecovery(*copy).formations[1].Name, session.tables.formations[1].Name);
  EXPECT_NE(data::loadObFile(ob / "OBPZ").formations[1].Name, session.tables.formations[1].Name);
  EXPECT_EQ(shell::lastLine(state),
            "The unsaved changes to OBPZ were kept in " + (ob / ".varnek-recovery").string() + ".");
}

TEST_F(RecoveryTest, WithOneOfTheFiveGoneTheLoadedFileIsKeptAlone) {
  openObpz();
  session.tables.units[2].Cost = 201;
  session.changes.markChanged();
  // Removed only after loading, so the session's tables are complete while the set on disk is not.
  fs::remove(ob / "OBJA");
  terminal.push(forms::EndEvent{SIGTERM});
  app.pump();
  const std::optional<data::Recovery> copy = kept();
  ASSERT_TRUE(copy.has_value()) << shell::lastLine(state);
  // The copy lists OBPZ alone, and the next check shows that this one file is enough to load the
  // changed unit cost from.
  EXPECT_EQ(copy->files, std::vector<std::string>{"OBPZ"});
  EXPECT_EQ(data::loadRecovery(*copy).units[2].Cost, 201);
}

TEST_F(RecoveryTest, AnEndWithNothingUnsavedKeepsNothing) {
  openObpz();
  terminal.push(forms::EndEvent{SIGTERM});
  app.pump();
  EXPECT_TRUE(app.quitting());
  // Neither place may gain even an empty directory when there is nothing to keep.
  EXPECT_FALSE(fs::exists(ob / ".varnek-recovery"));
  EXPECT_FALSE(fs::exists(dir / "state"));
  EXPECT_EQ(shell::lastLine(state), "");
}

TEST_F(RecoveryTest, YesRestoresTheKeptChangesAsUnsavedAndRemovesTheCopy) {
  keepChangedCopy();
  // Queued before openObpz(), because the question comes up inside that call.
  then({'y'});
  openObpz();
  EXPECT_TRUE(screenShowed("Unsaved changes from 2026-12-23 22:41 to OBPZ were recovered."));
  ASSERT_TRUE(editorShowing());
  EXPECT_EQ(session.tables.units[2].Cost, 201);
  // Restoring fills the session only. With the copy removed and the files as they were, the
  // changes now exist nowhere but in memory, so they must count as unsaved.
  EXPECT_TRUE(session.changes.hasUnsavedChanges());
  EXPECT_EQ(unitEditor()->ChangesLabel->caption(), "1");
  EXPECT_FALSE(kept().has_value());
  EXPECT_FALSE(fs::exists(ob / ".varnek-recovery"));
  EXPECT_TRUE(obUntouched());
}

TEST_F(RecoveryTest, RestoredChangesStayUnsavedWhenAnEditAfterThemIsUndone) {
  keepChangedCopy();
  then({'y'});
  openObpz();
  ASSERT_TRUE(editorShowing());
  EXPECT_FALSE(unitEditor()->zUndo->enabled()) << "the restored changes are no step";
  unitEditor()->setFocus(*unitEditor()->Text[units::kCostBox]);
  // Backspace alters the cost of 201 and the undo takes that one step back. The count must then
  // stop at 1 instead of falling to 0, since 201 is not what OBPZ holds.
  terminal.key(forms::key::Backspace);
  terminal.key(app::kUndoKey);
  app.pump();
  EXPECT_EQ(session.tables.units[2].Cost, 201);
  EXPECT_EQ(unitEditor()->ChangesLabel->caption(), "1") << "the file still holds other data";
}

// Kept changes to a file that has changed since are offered with that said, No the default:
// Enter opens the file as it is now.
TEST_F(RecoveryTest, AFileChangedSinceTheCopyIsSaidAndNoIsTheDefault) {
  keepChangedCopy();
  data::Tables changed = data::loadObFile(ob / "OBPZ");
  // Unit 5 is changed here and unit 2 in the copy, so the costs tell which was opened: 99 in unit
  // 5 means the file, 201 in unit 2 the copy.
  changed.units[5].Cost = 99;
  ASSERT_TRUE(data::saveObFiles(changed, ob, "OBPZ"));
  // The save above changed the set on purpose, so the snapshot is renewed; otherwise obUntouched()
  // would report that save.
  original = testing_support::readDirectory(ob);
  then({forms::key::Enter});
  openObpz();
  EXPECT_TRUE(screenShowed("Unsaved changes from 2026-12-23 22:41 to OBPZ were recovered, but"));
  EXPECT_TRUE(screenShowed("has changed since. Restore them anyway?")) << screens.at(0);
  ASSERT_TRUE(editorShowing());
  EXPECT_EQ(session.tables.units[5].Cost, 99);
  EXPECT_NE(session.tables.units[2].Cost, 201);
  EXPECT_FALSE(session.changes.hasUnsavedChanges());
  EXPECT_FALSE(kept().has_value());
  EXPECT_TRUE(obUntouched());
}

TEST_F(RecoveryTest, NoOpensTheFileAsItIsAndRemovesTheCopy) {
  keepChangedCopy();
  then({'n'});
  openObpz();
  ASSERT_TRUE(editorShowing());
  // Compared with a fresh load of OBPZ, so the test does not depend on the sample's own cost for
  // unit 2.
  EXPECT_EQ(session.tables.units[2].Cost, data::loadObFile(ob / "OBPZ").units[2].Cost);
  EXPECT_FALSE(session.changes.hasUnsavedChanges());
  EXPECT_FALSE(kept().has_value());
  EXPECT_TRUE(obUntouched());
}

TEST_F(RecoveryTest, AnEndWhileTheQuestionWaitsKeepsTheCopy) {
  keepChangedCopy();
  // The step ends the program without answering. Only a Yes or a No uses up the copy, so the next
  // start can offer it again.
  then([&] { terminal.push(forms::EndEvent{testing_support::kHangUpSignal}); });
  openObpz();
  EXPECT_TRUE(app.quitting());
  EXPECT_FALSE(editorShowing());
  EXPECT_TRUE(kept().has_value());
  EXPECT_TRUE(obUntouched());
}

}  // namespace
