// A save cut off between its renames is finished by the next open or save; one cut off
// before its commit record is complete is undone; other savers are kept out by the lock.

#include "data/save_commit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "data/load.h"
#include "data/save.h"
#include "data/system_files.h"
#include "support/cut_off_save.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::readDirectory;
using testing_support::TempDir;

using Files = std::map<std::string, Bytes>;

// A record as the program writes it, with the right identity of each temporary that exists,
// written past the program's own checks as a planted one would be.
void plantRecord(const fs::path& directory, const std::vector<data::Replacement>& entries) {
  std::string text = "varnek save record 2";
  text += '\0';
  for (const data::Replacement& r : entries) {
    struct stat st {};
    const std::string identity = ::lstat(r.temporary.c_str(), &st) == 0
                                     ? std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino)
                                     : "0:0";
    text += r.temporary.string() + '\0' + r.real.string() + '\0' + identity + '\0';
  }
  text += "end";
  text += '\0';
  testing_support::writeBytes(directory / ".varnek-save", Bytes(text.begin(), text.end()));
}

// A sample set with an edited weapon, the files as they are and as a finished save leaves them.
class InterruptedSave : public ::testing::Test {
 protected:
  InterruptedSave() {
    testing_support::writeSampleSet(dir.path());
    tables = data::loadObFile(dir / "OBPZ");
    tables.weapons[9].Accuracy = 3;
    tables.units[2].Cost = 42;
    before = readDirectory(dir.path());
    TempDir reference;
    for (const auto& [name, bytes] : before) testing_support::writeBytes(reference / name, bytes);
    data::Tables copy = tables;
    EXPECT_TRUE(data::saveObFiles(copy, reference.path(), "OBPZ"));
    saved = readDirectory(reference.path());
  }

  // The save of `tables` cut off after its temporaries (and, with `record`, its commit record)
  // are written and `renamed` of them are in place.
  void cutOff(bool record, std::size_t renamed) {
    testing_support::cutOffSave(tables, dir.path(), "OBPZ", record, renamed);
  }

  TempDir dir;
  data::Tables tables;
  Files before;
  Files saved;
};

TEST_F(InterruptedSave, TheNextOpenFinishesACompleteRecord) {
  for (const std::size_t renamed : {0u, 1u, 4u}) {
    SCOPED_TRACE(renamed);
    for (const auto& [name, bytes] : before) testing_support::writeBytes(dir / name, bytes);
    cutOff(true, renamed);
    ASSERT_NE(readDirectory(dir.path()), before);
    EXPECT_TRUE(data::finishInterruptedSave(dir.path(), "OBBR"));
    EXPECT_EQ(readDirectory(dir.path()), saved);
  }
}

// A set moved since (one file system: the same files) is finished where it is now, also where
// a file of it lies in another directory through a symbolic link; a copy (other files under the
// temporaries' names) is neither finished nor undone, and nothing of it is touched.
TEST_F(InterruptedSave, AMovedSetIsFinishedWhereItIsAndACopyIsLeftAsItIs) {
  const bool links = testing_support::makesSymbolicLinks(dir.path());
  for (const bool linked : {false, true}) {
    if (linked && !links) continue;
    SCOPED_TRACE(linked ? "OBUS linked from another directory" : "all five in the directory");
    TempDir root;
    const fs::path set = root / "set", game = root / "game";
    fs::create_directories(set);
    fs::create_directories(game);
    for (const auto& [name, bytes] : before) testing_support::writeBytes(set / name, bytes);
    if (linked) {
      fs::rename(set / "OBUS", game / "OBUS");
      fs::create_symlink(fs::canonical(game) / "OBUS", set / "OBUS");
    }
    testing_support::cutOffSave(tables, set, "OBPZ", true, 1);
    const Files leftHere = readDirectory(set);
    const Files leftThere = readDirectory(game);

    const fs::path copy = root / "copy";
    testing_support::copyEntries(set, copy);
    const data::Status refused = data::finishInterruptedSave(copy, "OBPZ");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, data::ErrorKind::ForeignSave);
    EXPECT_EQ(refused.error().path, fs::canonical(copy));
    EXPECT_EQ(refused.error().reason(),
              "a save there was cut off, and the files it left are not the ones it wrote (the "
              "set was copied since): nothing was changed; finish the save where it was made, "
              "in " +
                  fs::canonical(set).string() +
                  ", by opening or writing the set there, then copy the set again");
    EXPECT_EQ(readDirectory(copy), leftHere);
    EXPECT_EQ(readDirectory(game), leftThere);
    // A save there is refused the same way, before anything is written.
    data::Tables next = tables;
    const data::SaveResult again = data::saveObFiles(next, copy, "OBPZ");
    ASSERT_FALSE(again);
    EXPECT_EQ(again.failure().kind, data::ErrorKind::ForeignSave);
    EXPECT_EQ(readDirectory(copy), leftHere);

    const fs::path moved = root / "moved";
    fs::rename(set, moved);
    EXPECT_TRUE(data::finishInterruptedSave(moved, "OBPZ"));
    EXPECT_EQ(readDirectory(moved), saved);  // OBUS read through its link
    if (linked) {
      EXPECT_EQ(readDirectory(game), Files({{"OBUS", saved.at("OBUS")}}));
    }
  }
}

TEST_F(InterruptedSave, WithoutACompleteRecordTheTemporariesAreRemoved) {
  // No record at all, and a record cut off while it was written.
  for (const bool torn : {false, true}) {
    SCOPED_TRACE(torn);
    cutOff(torn, 0);
    if (torn) fs::resize_file(dir / ".varnek-save", fs::file_size(dir / ".varnek-save") - 3);
    EXPECT_TRUE(data::finishInterruptedSave(dir.path(), "OBJA"));
    EXPECT_EQ(readDirectory(dir.path()), before);
  }
}

TEST_F(InterruptedSave, TheNextSaveSettlesItFirst) {
  // Undone (no record), or finished from a complete record before or after some renames; the
  // new save then reads the files as the settling left them.
  for (const auto& [record, renamed] : {std::pair{false, 0u}, {true, 0u}, {true, 2u}}) {
    SCOPED_TRACE(testing::Message() << record << " " << renamed);
    for (const auto& [name, bytes] : before) testing_support::writeBytes(dir / name, bytes);
    cutOff(record, renamed);
    data::Tables next = tables;
    next.weapons[9].Accuracy = 4;
    const data::SaveResult result = data::saveObFiles(next, dir.path(), "OBPZ");
    ASSERT_TRUE(result) << result.failure().text();
    Files files = readDirectory(dir.path());
    EXPECT_EQ(files.size(), 5u);
    EXPECT_EQ(data::loadObFile(dir / "OBMA").weapons[9].Accuracy, 4);
    EXPECT_EQ(data::loadObFile(dir / "OBPZ").units[2].Cost, 42);
  }
}

// The record is read from the directory: it may rename only a temporary of the program over
// the file it was made for.
TEST_F(InterruptedSave, ARecordCannotRenameOverOtherFiles) {
  TempDir elsewhere;
  testing_support::writeBytes(elsewhere / "victim", {1, 2, 3});
  testing_support::writeBytes(elsewhere / ".victim.varnek-aaaaaa", {6, 6, 6});
  testing_support::writeBytes(dir / "notes", {4, 5});
  testing_support::writeBytes(dir / ".evil", {6, 6});
  const fs::path real = fs::canonical(dir.path());
  const std::vector<data::Replacement> hostile{
      {elsewhere / ".victim.varnek-aaaaaa", elsewhere / "victim"},
      {real / ".evil", real / "notes"},
      {real / ".evil", real / "OBPZ"},
      {fs::path(".evil"), fs::path("notes")},
  };
  plantRecord(real, hostile);
  EXPECT_TRUE(data::finishInterruptedSave(dir.path(), "OBPZ"));
  EXPECT_EQ(testing_support::readBytes(elsewhere / "victim"), (Bytes{1, 2, 3}));
  EXPECT_EQ(testing_support::readBytes(dir / "notes"), (Bytes{4, 5}));
  EXPECT_EQ(testing_support::readBytes(dir / "OBPZ"), before.at("OBPZ"));
  EXPECT_FALSE(fs::exists(dir / ".varnek-save"));
}

// Files as an archive unpacked into the directories would leave them: a record naming
// temporaries of the program's own pattern, every file new (new inodes, this user's).
void unpack(const fs::path& record, const std::vector<data::Replacement>& planted) {
  TempDir staging;
  for (const data::Replacement& r : planted) testing_support::writeBytes(r.temporary, {6, 6, 6});
  data::writeCommitRecord(staging.path(), planted);
  fs::copy_file(staging / ".varnek-save", record);
  for (const data::Replacement& r : planted) {
    const fs::path copy = r.temporary.string() + ".copy";
    fs::copy_file(r.temporary, copy);
    fs::rename(copy, r.temporary);
  }
}

// A planted record may name the five and files that are not the program's; neither is
// replaced, whether the files lie in the OB directory or in one the OB files link into. Its
// temporary for OBPZ is not the file the save made: nothing of it is removed either, and the
// open says why.
TEST_F(InterruptedSave, APlantedRecordReplacesNothing) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "in the directory the files link into" : "in the OB directory");
    TempDir root;
    const fs::path ob = root / "ob";
    const fs::path game = linked ? root / "game" : ob;
    fs::create_directories(ob);
    fs::create_directories(game);
    for (const auto& [name, bytes] : before) {
      testing_support::writeBytes(game / name, bytes);
      if (linked) fs::create_symlink(game / name, ob / name);
    }
    testing_support::writeBytes(game / "game.cfg", {1, 2, 3});
    const fs::path real = fs::canonical(game);
    const std::vector<data::Replacement> planted{
        {real / ".game.cfg.varnek-aaaaaa", real / "game.cfg"},
        {real / ".OBPZ.varnek-bbbbbb", real / "OBPZ"},
    };
    unpack(fs::canonical(ob) / ".varnek-save", planted);
    const data::Status refused = data::finishInterruptedSave(ob, "OBPZ");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, data::ErrorKind::ForeignSave);
    EXPECT_EQ(testing_support::readBytes(game / "game.cfg"), (Bytes{1, 2, 3}));
    EXPECT_EQ(testing_support::readBytes(game / "OBPZ"), before.at("OBPZ"));
    EXPECT_TRUE(fs::exists(ob / ".varnek-save"));
    EXPECT_EQ(testing_support::readBytes(real / ".game.cfg.varnek-aaaaaa"), (Bytes{6, 6, 6}));
    EXPECT_EQ(testing_support::readBytes(real / ".OBPZ.varnek-bbbbbb"), (Bytes{6, 6, 6}));
  }
}

// Another user's files in a sticky directory of this user's: neither their record nor their
// temporaries (under a record of this user's) act on the user's files, and none is removed.
TEST_F(InterruptedSave, AnotherUsersPlantedFilesAreLeftAlone) {
  if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0) {
    GTEST_SKIP() << "needs root and setpriv to act as a second user";
  }
  TempDir root;
  fs::permissions(root.path(), fs::perms(0755));
  const fs::path ob = root / "ob";
  fs::create_directory(ob);
  fs::permissions(ob, fs::perms(01777));
  for (const auto& [name, bytes] : before) testing_support::writeBytes(ob / name, bytes);
  const fs::path real = fs::canonical(ob);
  // As nobody: a temporary for OBPZ, and a record for it.
  TempDir staging;
  fs::permissions(staging.path(), fs::perms(0755));
  testing_support::writeBytes(staging / ".OBPZ.varnek-cccccc", {6, 6, 6});
  data::writeCommitRecord(staging.path(), std::vector<data::Replacement>{
                                              {staging / ".OBPZ.varnek-cccccc", real / "OBPZ"}});
  fs::permissions(staging / ".varnek-save", fs::perms(0644));
  fs::permissions(staging / ".OBPZ.varnek-cccccc", fs::perms(0644));
  const std::string plant = "setpriv --reuid=65534 --regid=65534 --clear-groups cp " +
                            (staging / ".OBPZ.varnek-cccccc").string() + " " +
                            (staging / ".varnek-save").string() + " " + real.string();
  ASSERT_EQ(std::system(plant.c_str()), 0);
  EXPECT_TRUE(data::finishInterruptedSave(ob, "OBPZ"));
  EXPECT_EQ(testing_support::readBytes(ob / "OBPZ"), before.at("OBPZ"));
  EXPECT_TRUE(fs::exists(ob / ".OBPZ.varnek-cccccc"));

  // The user's own record naming the other user's temporary (a swap after a real cut-off).
  fs::remove(ob / ".varnek-save");  // root may; the other user's record is no longer needed
  data::writeCommitRecord(
      real, std::vector<data::Replacement>{{real / ".OBPZ.varnek-cccccc", real / "OBPZ"}});
  EXPECT_TRUE(data::finishInterruptedSave(ob, "OBPZ"));
  EXPECT_EQ(testing_support::readBytes(ob / "OBPZ"), before.at("OBPZ"));
  EXPECT_TRUE(fs::exists(ob / ".OBPZ.varnek-cccccc"));
  EXPECT_FALSE(fs::exists(ob / ".varnek-save"));
}

// A record larger than any save writes is not followed (nor read: a sparse one of 4 GiB costs
// no memory); the save it would finish is undone.
TEST_F(InterruptedSave, ARecordLargerThanASaveWritesIsNotRead) {
  cutOff(false, 0);
  const fs::path real = fs::canonical(dir.path());
  std::vector<data::Replacement> repeated;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (data::isTemporaryName(name)) {
      repeated.push_back({real / name, real / name.substr(1, name.size() - 1 - 14)});
    }
  }
  ASSERT_EQ(repeated.size(), 5u);
  std::vector<data::Replacement> many;
  while (many.size() < 1000) many.insert(many.end(), repeated.begin(), repeated.end());
  EXPECT_THROW(data::writeCommitRecord(real, many), data::ObFileError);
  // Written past the check, as a planted one would be: each entry right, only too many.
  plantRecord(real, many);
  ASSERT_GT(fs::file_size(dir / ".varnek-save"), data::kMaxCommitRecordSize);
  EXPECT_EQ(data::readCommitRecord(dir.path()).error().kind, data::ErrorKind::NotOwn);
  EXPECT_TRUE(data::finishInterruptedSave(dir.path(), "OBPZ"));
  EXPECT_EQ(readDirectory(dir.path()), before);

  {
    const int fd = ::open((dir / ".varnek-save").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0);
    ::close(fd);
  }
  EXPECT_EQ(data::readCommitRecord(dir.path()).error().kind, data::ErrorKind::NotOwn);
  EXPECT_TRUE(data::finishInterruptedSave(dir.path(), "OBPZ"));
  EXPECT_FALSE(fs::exists(dir / ".varnek-save"));
  EXPECT_EQ(readDirectory(dir.path()), before);
}

// What stands under the record's name and cannot be removed is named, with how to clear it,
// before anything is written.
TEST_F(InterruptedSave, SomethingInTheWayOfTheRecordOrTheLockIsNamed) {
  for (const char* name : {".varnek-save", ".varnek-lock"}) {
    SCOPED_TRACE(name);
    fs::create_directory(dir / name);
    testing_support::writeBytes(dir / name / "kept", {1});
    data::Tables copy = tables;
    const data::SaveResult refused = data::saveObFiles(copy, dir.path(), "OBPZ");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.failure().kind, data::ErrorKind::InTheWay);
    EXPECT_EQ(refused.failure().path, fs::canonical(dir.path()) / name);
    EXPECT_EQ(refused.failure().reason(),
              "is a directory in the way of the save: remove or rename it in " +
                  fs::canonical(dir.path()).string() + ", then save again");
    EXPECT_EQ(readDirectory(dir.path()), before);
    EXPECT_TRUE(fs::exists(dir / name / "kept"));
    fs::remove_all(dir / name);
  }
  data::Tables copy = tables;
  EXPECT_TRUE(data::saveObFiles(copy, dir.path(), "OBPZ"));
  EXPECT_EQ(readDirectory(dir.path()), saved);
}

// The lock file is the first thing a save creates: a directory that cannot be written is
// named as such (tried as a second user where the test runs as root, who may write anywhere).
TEST_F(InterruptedSave, ADirectoryThatCannotBeWrittenIsSaidToBe) {
  fs::permissions(dir.path(), fs::perms(0755));
  if (::geteuid() != 0) fs::permissions(dir.path(), fs::perms(0555));
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) {
      ::_exit(2);
    }
    data::Tables copy = tables;
    const data::SaveResult r = data::saveObFiles(copy, dir.path(), "OBPZ");
    ::_exit(!r && r.failure().kind == data::ErrorKind::NotWritable &&
                    r.failure().reason() ==
                        "nothing was saved: the directory cannot be written: Permission "
                        "denied"
                ? 0
                : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  fs::permissions(dir.path(), fs::perms(0700));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(readDirectory(dir.path()), before);
}

// Runs `hold` in a child process, which keeps what it holds until the returned pipe end is
// closed; returns once the child is ready.
class Holder {
 public:
  explicit Holder(const std::function<void()>& hold) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      hold();
      char c = 1;
      [[maybe_unused]] auto w = ::write(ready[1], &c, 1);
      [[maybe_unused]] auto r = ::read(release[0], &c, 1);  // until the parent lets go
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char c = 0;
    [[maybe_unused]] auto r = ::read(ready[0], &c, 1);
    ::close(ready[0]);
  }
  ~Holder() { letGo(); }
  void letGo() {
    if (release_ < 0) return;
    ::close(release_);
    release_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

// Any reader of the directory could open and lock the directory itself: that keeps no save out.
TEST_F(InterruptedSave, AReaderOfTheDirectoryCannotHoldTheLock) {
  Holder reader([&] {
    const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    if (held < 0 || ::flock(held, LOCK_EX) != 0) ::_exit(1);
  });
  data::Tables copy = tables;
  const data::SaveResult result = data::saveObFiles(copy, dir.path(), "OBPZ");
  EXPECT_TRUE(result) << result.failure().text();
  EXPECT_EQ(readDirectory(dir.path()), saved);
  EXPECT_FALSE(fs::exists(dir / ".varnek-lock"));
}

TEST_F(InterruptedSave, AnotherSaverIsKeptOutByTheLockAndNamed) {
  const fs::path real = fs::canonical(dir.path());
  std::optional<Holder> saver;
  saver.emplace([&] {
    static std::optional<data::SaveLock> lock;
    lock.emplace(data::saveDirectories(real, "OBPZ"));
  });
  // Only writers of the directory can open the lock file.
  EXPECT_EQ(fs::status(dir / ".varnek-lock").permissions() & fs::perms(0077), fs::perms::none);
  data::Tables copy = tables;
  const data::SaveResult busy = data::saveObFiles(copy, dir.path(), "OBPZ");
  EXPECT_FALSE(busy);
  EXPECT_EQ(busy.failure().kind, data::ErrorKind::Busy);
  EXPECT_EQ(busy.failure().path, real);
  EXPECT_EQ(busy.failure().reason(),
            "is being saved by another program: " + data::processName(saver->pid()) + ", process " +
                std::to_string(saver->pid()));
  Files files = readDirectory(dir.path());
  files.erase(".varnek-lock");
  EXPECT_EQ(files, before);
  saver.reset();
  EXPECT_TRUE(data::saveObFiles(copy, dir.path(), "OBPZ"));
  EXPECT_EQ(readDirectory(dir.path()), saved);
}

// The directory a file is reached in through a symbolic link is locked as well: a save there
// by another program keeps this one out, and is named.
TEST_F(InterruptedSave, AFileLinkedFromAnotherDirectoryIsSavedUnderThatDirectorysLockToo) {
  if (!testing_support::makesSymbolicLinks(dir.path())) GTEST_SKIP() << "no symbolic links here";
  TempDir elsewhere;
  fs::rename(dir / "OBUS", elsewhere / "OBUS");
  fs::create_symlink(elsewhere / "OBUS", dir / "OBUS");
  const fs::path real = fs::canonical(elsewhere.path());
  std::optional<Holder> saver;
  saver.emplace([&] {
    static std::optional<data::SaveLock> lock;
    lock.emplace(std::vector<fs::path>{real});
  });
  data::Tables copy = tables;
  const data::SaveResult busy = data::saveObFiles(copy, dir.path(), "OBPZ");
  EXPECT_FALSE(busy);
  EXPECT_EQ(busy.failure().kind, data::ErrorKind::Busy);
  EXPECT_EQ(busy.failure().path, real);
  EXPECT_EQ(readDirectory(dir.path()), before);  // OBUS read through its link
  saver.reset();
  EXPECT_TRUE(data::saveObFiles(copy, dir.path(), "OBPZ"));
  EXPECT_TRUE(fs::is_symlink(dir / "OBUS"));
  EXPECT_EQ(readDirectory(dir.path()), saved);
  EXPECT_EQ(readDirectory(elsewhere.path()), Files({{"OBUS", saved.at("OBUS")}}));
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1);
}

TEST(TemporaryName, MatchesWhatTheSaveCreatesOnly) {
  EXPECT_TRUE(data::isTemporaryName(".OBPZ.varnek-a1B2c3"));
  EXPECT_TRUE(data::isTemporaryName(".OBPZ.varnek-a1B2c3", "OBPZ"));
  EXPECT_FALSE(data::isTemporaryName(".OBPZ.varnek-a1B2c3", "OBJA"));
  for (const char* other : {".varnek-save", "OBPZ.varnek-a1B2c3", "..varnek-a1B2c3",
                            ".OBPZ.varnek-a1B2c", ".OBPZ.varnek-a1B2c!", ".OBPZ.varnik-a1B2c3"}) {
    EXPECT_FALSE(data::isTemporaryName(other)) << other;
  }
}

}  // namespace
