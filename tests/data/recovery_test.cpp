// The recovery copy: written beside the files or in the state directory, found again only
// when it is whole and ours, read back, and removed without touching anything else.

#include "data/recovery.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "data/load.h"
#include "data/system_files.h"
#include "support/changed_set.h"
#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::readBytes;
using testing_support::readDirectory;
using testing_support::TempDir;

// Handed to writeRecovery as text, so the tests can expect the exact time in the note without
// reading a clock.
constexpr const char* kSaved = "2026-12-23 22:41";

// The note's directory line for an OB directory: its real path, a backslash written twice
// (as Windows paths hold them).
std::string noteDirectory(const fs::path& ob) {
  // canonical throws for a directory that does not exist, so ob must be made first. Only
  // backslashes are treated here, so the helper serves directories without a line end in their
  // path.
  std::string line;
  for (char c : fs::canonical(ob).string())
    line += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return line;
}

// Sets TZ (or unsets it) for the local time the program reads.
void setTimeZone(const std::optional<std::string>& zone) {
#ifdef _WIN32
  _putenv_s("TZ", zone ? zone->c_str() : "");
  _tzset();
#else
  if (zone) {
    setenv("TZ", zone->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // Takes over the changed TZ; conversions such as localtime_r need not look at the variable
  // themselves.
  tzset();
#endif
}

// An OB directory with OBPZ loaded and changed, and a state root of its own.
struct Edited {
  data::Result<fs::path> write() {
    return data::writeRecovery(places, ob, "OBPZ", images, kSaved, loaded);
  }
  std::optional<data::Recovery> find(const std::string& name = "OBPZ") const {
    return data::findRecovery(places, ob, name);
  }

  // The order of the members matters: changed is made inside root, the references name parts of
  // changed, and places is worked out from ob and root. Destruction runs the other way, so root
  // goes last. A copied Edited would still refer to the first one's changed, so each test uses its
  // own in place.
  TempDir root;
  testing_support::ChangedSet changed{root / "ob"};
  const fs::path& ob = changed.ob;
  data::Tables& tables = changed.tables;
  std::vector<data::ObFileImage>& images = changed.images;
  const data::Fingerprint& loaded = changed.loaded;
  data::RecoveryPlaces places = data::recoveryPlaces(ob, root / "state");
};

// Replaces the whole content. Binary mode keeps a line end as one byte on Windows too, which the
// note's exact text needs, and the stream is closed at the end of the statement.
void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(Recovery, KeepsTheFilesBesideThemAndGivesTheChangesBack) {
  Edited e;
  const auto obBefore = readDirectory(e.ob);
  const data::Result<fs::path> written = e.write();
  ASSERT_TRUE(written) << written.error().text();
  EXPECT_EQ(written.value(), e.ob / ".varnek-recovery");
  EXPECT_EQ(readDirectory(e.ob), obBefore);  // the OB files themselves are untouched
  for (const data::ObFileImage& image : e.images) {
    EXPECT_EQ(readBytes(written.value() / image.name), image.bytes) << image.name;
  }

  const std::optional<data::Recovery> found = e.find();
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->saved, kSaved);
  EXPECT_EQ(found->fileName, "OBPZ");
  EXPECT_EQ(found->files.size(), 5u);
  EXPECT_FALSE(e.find("OBJA").has_value());  // it holds the changes of OBPZ only

  data::Tables back = data::loadRecovery(*found);
  // The expected numbers are the changes in the tables of ChangedSet, read here from the copy and
  // not from ob.
  EXPECT_EQ(back.units[7].Cost, 201);
  EXPECT_EQ(back.weapons[3].Range, 17);

  data::removeRecovery(*found);
  EXPECT_FALSE(fs::exists(written.value()));
  EXPECT_EQ(readDirectory(e.ob), obBefore);
  EXPECT_FALSE(e.find().has_value());
}

// Each case puts something at the place beside the files that cannot serve as its directory. The
// write must then go to the state directory without an error and leave the target of a link alone.
TEST(Recovery, GoesToTheStateDirectoryWhereItCannotBeBesideTheFiles) {
  struct Case {
    const char* what;
    std::function<void(Edited&)> block;
    bool needsLinks = false;
  };
  const Case cases[] = {
      {"a file in the way", [](Edited& e) { writeText(e.ob / ".varnek-recovery", "mine"); }},
      {"a link to elsewhere",
       [](Edited& e) {
         fs::create_directory(e.root / "elsewhere");
         fs::create_directory_symlink(e.root / "elsewhere", e.ob / ".varnek-recovery");
       },
       true},
  };
  for (const Case& c : cases) {
    Edited e;
    if (c.needsLinks && !testing_support::makesSymbolicLinks(e.root.path())) continue;
    c.block(e);
    const data::Result<fs::path> written = e.write();
    ASSERT_TRUE(written) << c.what << ": " << written.error().text();
    EXPECT_EQ(written.value(), e.places.state) << c.what;
    EXPECT_EQ(written.value().parent_path(), e.root / "state" / "varnek") << c.what;
    EXPECT_TRUE(fs::is_regular_file(written.value() / "OBPZ")) << c.what;
    // Only the link case makes this directory; it stays empty when the write has not followed the
    // link.
    if (fs::exists(e.root / "elsewhere")) {
      EXPECT_TRUE(fs::is_empty(e.root / "elsewhere")) << c.what;
    }
    ASSERT_TRUE(e.find().has_value()) << c.what;
    EXPECT_EQ(data::loadRecovery(*e.find()).units[7].Cost, 201) << c.what;

    // The state directory is shared: another OB directory does not see this copy.
    fs::create_directory(e.root / "other");
    testing_support::writeSampleSet(e.root / "other");
    EXPECT_FALSE(data::findRecovery(data::recoveryPlaces(e.root / "other", e.root / "state"),
                                    e.root / "other", "OBPZ")
                     .has_value())
        << c.what;
  }
}

TEST(Recovery, ADirectoryWhoseNameHoldsALineEndIsFoundAgain) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names hold no line end";
#endif
  for (const bool beside : {true, false}) {
    TempDir root;
    // A single directory name with a line end and a backslash in it: written plainly, the line end
    // would split the note's directory line, and the backslash must stay distinct from one used
    // for escaping.
    const testing_support::ChangedSet changed(root / "new\nline\\dir");
    const fs::path& ob = changed.ob;
    if (!beside) writeText(ob / ".varnek-recovery", "in the way");
    const data::RecoveryPlaces places = data::recoveryPlaces(ob, root / "state");
    const data::Result<fs::path> written =
        data::writeRecovery(places, ob, "OBPZ", changed.images, kSaved, changed.loaded);
    ASSERT_TRUE(written) << written.error().text();
    EXPECT_EQ(written.value(), beside ? places.beside : places.state);
    const std::optional<data::Recovery> found = data::findRecovery(places, ob, "OBPZ");
    ASSERT_TRUE(found.has_value()) << (beside ? "beside" : "in the state directory");
    EXPECT_EQ(data::loadRecovery(*found).units[7].Cost, 201);
  }
}

TEST(Recovery, TheNoteTellsTheLocalTimeToTheMinute) {
  const char* old = std::getenv("TZ");
  // Copied before TZ is set, because setting it may invalidate the pointer from getenv. An unset
  // TZ is kept as nullopt and unset again at the end.
  const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
  setTimeZone("UTC");
  // The number is 22:41:30 on that day in UTC; the seconds are dropped, not rounded up to 22:42.
  // EXPECT lets the test go on to restore TZ after a mismatch.
  EXPECT_EQ(data::recoveryTime(1798065690), "2026-12-23 22:41");
  setTimeZone(previous);
}

TEST(Recovery, SaysWhyWhenNeitherPlaceCanTakeIt) {
  Edited e;
  writeText(e.ob / ".varnek-recovery", "mine");
  // A plain file stands where the state root should be a directory, so no path under it can be
  // made either.
  writeText(e.root / "state", "also mine");
  const data::Result<fs::path> written = e.write();
  EXPECT_FALSE(written);
  EXPECT_EQ(written.error().kind, data::ErrorKind::NotKept);
  EXPECT_NE(written.error().text().find((e.ob / ".varnek-recovery").string()), std::string::npos);
  EXPECT_NE(written.error().text().find(e.places.state.string()), std::string::npos);
  EXPECT_FALSE(e.find().has_value());
}

TEST(Recovery, TheLoadedFileAloneHoldsEveryChangeEvenWhenItIsGone) {
  Edited e;
  const data::Result<data::ObFileImage> image = data::loadedFileImage(e.tables, e.ob, "OBPZ");
  ASSERT_TRUE(image) << image.error().text();
  EXPECT_EQ(image.value().bytes, e.images.front().bytes);  // the save's own bytes for OBPZ

  // With OBPZ gone there are no old bytes to build on, so the image must come from the tables
  // alone.
  fs::remove(e.ob / "OBPZ");
  const data::Result<data::ObFileImage> rebuilt = data::loadedFileImage(e.tables, e.ob, "OBPZ");
  ASSERT_TRUE(rebuilt) << rebuilt.error().text();
  const data::Tables back = data::decodeObFile(rebuilt.value().bytes);
  EXPECT_EQ(back.units[7].Cost, 201);
  EXPECT_EQ(back.weapons[3].Range, 17);
  EXPECT_EQ(back.formations[5].Name, e.tables.formations[5].Name);

  e.tables.units[1].Cost = 300;  // beyond a byte
  // 300 does not fit the one byte of Cost, and the call must report that; cutting it down would
  // store 44.
  EXPECT_EQ(data::loadedFileImage(e.tables, e.ob, "OBPZ").error().kind, data::ErrorKind::TooLarge);
}

TEST(Recovery, ACopyOfAnotherFileIsKeptBesideTheNewOne) {
  Edited e;
  ASSERT_TRUE(e.write());
  fs::copy_file(e.ob / "OBPZ", e.ob / "OBZZ");
  std::vector<data::ObFileImage> images;
  ASSERT_NO_THROW(images = data::buildObFileImages(e.tables, e.ob, "OBZZ").value());
  const data::Result<fs::path> second =
      data::writeRecovery(e.places, e.ob, "OBZZ", images, "2026-12-24 01:05", e.loaded);
  ASSERT_TRUE(second) << second.error().text();
  // The place beside the files holds the copy for OBPZ, and a copy for another file name does not
  // replace it while the state directory is free.
  EXPECT_EQ(second.value(), e.places.state);
  const std::optional<data::Recovery> older = e.find();
  const std::optional<data::Recovery> newer = e.find("OBZZ");
  ASSERT_TRUE(older.has_value());
  ASSERT_TRUE(newer.has_value());
  EXPECT_EQ(older->saved, kSaved);
  EXPECT_EQ(newer->saved, "2026-12-24 01:05");
  EXPECT_EQ(data::loadRecovery(*older).units[7].Cost, 201);

  // A third file finds both places taken: the one beside the files gives way.
  fs::copy_file(e.ob / "OBPZ", e.ob / "OBYY");
  ASSERT_NO_THROW(images = data::buildObFileImages(e.tables, e.ob, "OBYY").value());
  const data::Result<fs::path> third =
      data::writeRecovery(e.places, e.ob, "OBYY", images, "2026-12-24 01:09", e.loaded);
  ASSERT_TRUE(third) << third.error().text();
  EXPECT_EQ(third.value(), e.places.beside);
  EXPECT_FALSE(e.find().has_value());
  EXPECT_TRUE(e.find("OBZZ").has_value());
  ASSERT_TRUE(e.find("OBYY").has_value());

  data::removeRecovery(*e.find("OBYY"));
  EXPECT_FALSE(fs::exists(e.places.beside));
}

#ifndef _WIN32
// Whether the kernel's lock table shows a process waiting for a lock on path, within 30 s: a
// waiter's line there is marked "->" and names the file's device and inode.
bool someoneWaitsToLock(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  char file[64];
  // In the form of the kernel's table, with device numbers in hex and the inode in decimal, for
  // example " 08:01:1234 ". The blanks at both ends keep 1234 from matching inside 12345.
  std::snprintf(file, sizeof file, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    // Opened anew in each round, since a stream read to its end would show no later state of the
    // table.
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
      // The added blank lets the pattern match when the inode ends the line.
      if (line.find("->") != std::string::npos && (line + " ").find(file) != std::string::npos)
        return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
#endif

// Two programs on one directory, ended at once (a terminal window closed over both): the one
// that writes second waits for the place, sees the copy the first completed, and keeps its own
// elsewhere.
TEST(Recovery, TwoProgramsEndedAtOnceKeepBothCopies) {
  Edited e;
  ASSERT_TRUE(data::sys::makeDirectory(e.places.beside));
  // The test itself plays the first program, holding the lock through held and writing its copy by
  // hand, while the thread runs writeRecovery as the second.
  data::sys::OwnDirectory held;
  ASSERT_TRUE(held.open(e.places.beside));
  ASSERT_TRUE(held.lock());

  std::vector<data::ObFileImage> objaImages;
  ASSERT_NO_THROW(objaImages = data::buildObFileImages(e.tables, e.ob, "OBJA").value());
  // Filled by the thread and read only after join, which makes the result visible here without a
  // lock.
  std::optional<data::Result<fs::path>> second;
  std::thread other([&] {
    second.emplace(
        data::writeRecovery(e.places, e.ob, "OBJA", objaImages, "2026-12-24 01:05", e.loaded));
  });
#ifdef _WIN32
  // Windows shows nobody's waits for a lock: the second program is given time to reach it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
#else
  // The second program is seen waiting for the place before the first one's copy is written.
  ASSERT_TRUE(someoneWaitsToLock(e.places.beside))
      << "the second write did not wait for the place the first one holds";
#endif
  // The files are written first and the note last, all while the lock is held, so the waiting
  // program finds a whole copy once it gets in. The names gathered here, each with a blank before
  // it, become the note's files line.
  std::string files;
  for (const data::ObFileImage& image : e.images) {
    std::ofstream(e.places.beside / image.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.bytes.data()),
               static_cast<std::streamsize>(image.bytes.size()));
    files += " " + image.name;
  }
  writeText(e.places.beside / "note", std::string("varnek recovery\nsaved ") + kSaved +
                                          "\ndirectory " + noteDirectory(e.ob) +
                                          "\nfile OBPZ\nfiles" + files + "\nloaded " +
                                          data::fingerprintText(e.loaded) + "\n");
  // Gives up the lock. The thread then finds a copy for OBPZ in the place and, writing for OBJA,
  // goes to the state directory.
  held.close();
  other.join();

  ASSERT_TRUE(second.has_value());
  ASSERT_TRUE(*second) << second->error().text();
  EXPECT_EQ(second->value(), e.places.state);
  const std::optional<data::Recovery> first = e.find();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->saved, kSaved);
  EXPECT_EQ(data::loadRecovery(*first).units[7].Cost, 201);
  ASSERT_TRUE(e.find("OBJA").has_value());
  EXPECT_EQ(e.find("OBJA")->saved, "2026-12-24 01:05");
}

// A copy cut off by a kill leaves parts, of files another copy may not hold: the next copy
// in that place takes them away, and an OK does too.
TEST(Recovery, PartsLeftByAKillAreCleanedAtTheNextCopyOrOk) {
  for (const bool byOk : {false, true}) {
    SCOPED_TRACE(byOk ? "at the OK" : "at the next copy");
    Edited e;
    fs::create_directory(e.places.beside);
    // OBZZ is not among the files of this copy, so its part goes only if cleaning looks at the
    // form of the name and not at the list of files written.
    for (const char* part : {".OBZZ.part", ".note.part", ".OBPZ.part"}) {
      writeText(e.places.beside / part, "cut off");
    }
    // Lacks the leading dot, so it stays in both rounds.
    writeText(e.places.beside / "keep.part", "not a part of ours");
    if (byOk) {
      data::cleanRecoveryLeftovers(e.places);
    } else {
      ASSERT_TRUE(e.write());
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(e.places.beside)) {
      left.push_back(entry.path().filename().string());
    }
    // Directory order is not fixed; after sorting, capitals come before small letters, which puts
    // keep.part and note behind the OB files.
    std::ranges::sort(left);
    if (byOk) {
      EXPECT_EQ(left, std::vector<std::string>{"keep.part"});
    } else {
      EXPECT_EQ(left, (std::vector<std::string>{"OBBR", "OBJA", "OBMA", "OBPZ", "OBUS", "keep.part",
                                                "note"}));
    }
  }
}

TEST(Recovery, ANewerCopyOfTheSameFileReplacesTheOlderOne) {
  Edited e;
  ASSERT_TRUE(e.write());
  e.tables.units[7].Cost = 202;
  // The images hold encoded bytes, so the new cost reaches the copy only when they are built
  // again.
  ASSERT_NO_THROW(e.images = data::buildObFileImages(e.tables, e.ob, "OBPZ").value());
  const data::Result<fs::path> again =
      data::writeRecovery(e.places, e.ob, "OBPZ", e.images, "2026-12-24 01:05", e.loaded);
  ASSERT_TRUE(again) << again.error().text();
  // For the same file name the place is used again, where a copy for another name would have gone
  // to the state directory.
  EXPECT_EQ(again.value(), e.places.beside);
  EXPECT_FALSE(fs::exists(e.places.state));
  ASSERT_TRUE(e.find().has_value());
  EXPECT_EQ(e.find()->saved, "2026-12-24 01:05");
  EXPECT_EQ(data::loadRecovery(*e.find()).units[7].Cost, 202);
}

// A copy is outside input: anything but a whole copy of ours is not offered, and removing
// what was found never reaches beyond its own place.
TEST(Recovery, OnlyAWholeWellFormedCopyIsFound) {
  // The note of a copy as writeRecovery writes it, for the cases to spoil.
  auto noteOf = [](const Edited& e) {
    return std::string("varnek recovery\nsaved 2026-12-23 22:41\ndirectory ") +
           noteDirectory(e.ob) + "\nfile OBPZ\nfiles OBPZ OBBR OBJA OBMA OBUS\nloaded " +
           data::fingerprintText(e.loaded) + "\n";
  };
  // Shared with the cases by reference and filled anew for each round, as the directory and with
  // it the note differ. A case reads it only when its spoil runs.
  std::string note;
  // Changes the first occurrence only. from must occur in the note: otherwise find gives npos and
  // replace throws std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string n = note;
    n.replace(n.find(from), from.size(), to);
    return n;
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path& place, Edited& e)> spoil;
    bool needsLinks = false;
  };
  const Case cases[] = {
      {"no note", [](const fs::path& p, Edited&) { fs::remove(p / "note"); }},
      {"a note of another directory (unpacked from an archive)",
       [&](const fs::path& p, Edited&) {
         writeText(p / "note", replaced("directory ", "directory elsewhere"));
       }},
      {"a note without the fingerprint of the file as loaded",
       [&](const fs::path& p, Edited&) {
         // Cut before the last line, so the note still ends in a line end and lacks only the
         // fingerprint.
         writeText(p / "note", note.substr(0, note.find("loaded ")));
       }},
      {"a note whose fingerprint is not known",
       [&](const fs::path& p, Edited& e) {
         writeText(p / "note",
                   replaced("loaded " + data::fingerprintText(e.loaded), "loaded unknown"));
       }},
      {"a note cut short",
       [&](const fs::path& p, Edited&) { writeText(p / "note", note.substr(0, note.size() - 1)); }},
      {"a file name with a path",
       [&](const fs::path& p, Edited&) {
         writeText(p / "note", replaced("files OBPZ", "files OBPZ ../ob/OBPZ"));
       }},
      {"a loaded file outside",
       [&](const fs::path& p, Edited&) {
         // Both lines are changed alike so that they agree, and from the place beside the files
         // ../OBPZ is the real OBPZ; only the path in the name is left as a ground for refusal.
         writeText(p / "note", replaced("file OBPZ\nfiles OBPZ", "file ../OBPZ\nfiles ../OBPZ"));
       }},
      {"the note named as a file",
       [&](const fs::path& p, Edited&) { writeText(p / "note", replaced("OBUS", "OBUS note")); }},
      {"a bad time",
       [&](const fs::path& p, Edited&) { writeText(p / "note", replaced("22:41", "22:4x")); }},
      {"a line too many",
       [&](const fs::path& p, Edited&) { writeText(p / "note", note + "run rm -rf\n"); }},
      {"a note far too long",
       [&](const fs::path& p, Edited&) { writeText(p / "note", note + std::string(5000, '#')); }},
      {"a missing file", [](const fs::path& p, Edited&) { fs::remove(p / "OBJA"); }},
      {"a file too short", [](const fs::path& p, Edited&) { writeText(p / "OBMA", "short"); }},
      {"a file that is a link",
       [](const fs::path& p, Edited& e) {
         fs::remove(p / "OBBR");
         // The link leads to the set's own OBBR, so only its being a link can be the ground for
         // refusal.
         fs::create_symlink(e.ob / "OBBR", p / "OBBR");
       },
       true},
  };
  for (const Case& c : cases) {
    Edited e;
    if (c.needsLinks && !testing_support::makesSymbolicLinks(e.root.path())) continue;
    const data::Result<fs::path> written = e.write();
    ASSERT_TRUE(written) << written.error().text();
    note = noteOf(e);
    // Proves that noteOf gives the very bytes writeRecovery wrote; otherwise a case could be
    // refused for a flaw in the test's own note.
    ASSERT_EQ(testing_support::readBytes(written.value() / "note"),
              Bytes(note.begin(), note.end()));
    c.spoil(written.value(), e);
    const auto obBefore = readDirectory(e.ob);
    EXPECT_FALSE(e.find().has_value()) << c.what;
    EXPECT_EQ(readDirectory(e.ob), obBefore) << c.what;
  }
}

}  // namespace
