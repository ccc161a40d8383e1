// The commit record and the recovery note are outside input: whatever stands under their names
// (planted, cut off, an archive's), settling an interrupted save and finding, restoring and
// clearing a recovery copy never rename or remove anything but the five OB files (and only by
// a temporary of their own), their temporaries, the record, the lock and what is inside the
// recovery place.
//
// Input, first byte:
//   0  the rest is the record's bytes;
//   1  the rest picks a record: per two bytes a temporary and a file from fixed menus, the
//      high bit of the first asking for the temporary's true identity;
//   2  the rest is the recovery note beside the files (the five copies are there too), with
//      "@DIR" standing for the OB directory and "@FP" for the fingerprint of OBPZ.

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/recovery.h"
#include "data/save_commit.h"
#include "fuzz_dir.h"

namespace {

namespace fs = std::filesystem;

// Files of the user's that nothing may touch, temporaries of the program's pattern among them.
const std::vector<std::string> kBystanders{"game.cfg", ".game.cfg.varnek-aaaaaa", "notes", ".evil",
                                           ".OBPZ.part"};
// Temporaries the program could have written: renaming them over their own file is allowed.
const std::vector<std::string> kTemporaries{".OBPZ.varnek-bbbbbb", ".OBJA.varnek-cccccc",
                                            ".OBBR.varnek-dddddd"};
// What a record may name as temporaries: the program's own and the user's look-alikes.
const std::vector<std::string> kPickable{".OBPZ.varnek-bbbbbb", ".OBJA.varnek-cccccc",
                                         ".OBBR.varnek-dddddd", ".game.cfg.varnek-aaaaaa", ".evil"};
const std::vector<std::string> kRealNames{"OBPZ",  "OBJA", "OBBR",         "game.cfg",
                                          "notes", "..",   ".varnek-save", ""};

struct Seen {
  ino_t inode = 0;
  std::string bytes;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, Seen> snapshot(const fs::path& dir) {
  std::map<std::string, Seen> seen;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0) continue;
    seen[e.path().filename().string()] = {st.st_ino, S_ISREG(st.st_mode) ? contents(e.path()) : ""};
  }
  return seen;
}

bool isObName(const std::string& name) {
  return name == "OBBR" || name == "OBJA" || name == "OBMA" || name == "OBPZ" || name == "OBUS";
}

bool mayGo(const std::string& name) {
  if (name == ".varnek-save" || name == ".varnek-lock" || name == ".varnek-recovery") return true;
  for (const std::string_view ob : data::kObFileNames) {
    if (data::isTemporaryName(name, ob)) return true;
  }
  return false;
}

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string identity(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return "0:0";
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string pickedRecord(const fs::path& dir, const std::uint8_t* data, std::size_t size) {
  std::string text = "varnek save record 2";
  text += '\0';
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::string& temporary = kPickable[(data[i] & 0x7F) % kPickable.size()];
    const std::string& real = kRealNames[data[i + 1] % kRealNames.size()];
    const fs::path t = dir / temporary;
    text += t.string() + '\0' + (dir / real).string() + '\0' +
            ((data[i] & 0x80) ? identity(t) : std::string("1:2")) + '\0';
  }
  text += "end";
  text += '\0';
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzDir root;
  const fs::path dir = root.path() / "ob";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directory(dir);
  // The five OB files, copied afresh each run.
  static const fuzz::FuzzDir sample;
  static const bool sampleWritten = (sample.writeSampleSet(), true);
  (void)sampleWritten;
  for (const std::string_view name : data::kObFileNames) {
    fs::copy_file(sample.path() / std::string(name), dir / std::string(name));
  }
  for (const std::string& name : kBystanders) writeFile(dir / name, "mine:" + name);
  for (const std::string& name : kTemporaries) writeFile(dir / name, "planted:" + name);

  const std::uint8_t mode = size > 0 ? data[0] % 3 : 0;
  const std::uint8_t* rest = size > 0 ? data + 1 : data;
  const std::size_t restSize = size > 0 ? size - 1 : 0;
  const fs::path place = dir / ".varnek-recovery";
  if (mode == 0) {
    writeFile(dir / ".varnek-save", std::string(reinterpret_cast<const char*>(rest), restSize));
  } else if (mode == 1) {
    writeFile(dir / ".varnek-save", pickedRecord(fs::canonical(dir), rest, restSize));
  } else {
    fs::create_directory(place);
    fs::permissions(place, fs::perms::owner_all);
    for (const std::string_view name : data::kObFileNames) {
      fs::copy_file(dir / std::string(name), place / std::string(name));
    }
    std::string note(reinterpret_cast<const char*>(rest), restSize);
    replaceAll(note, "@DIR", fs::canonical(dir).string());
    const std::string obpz = contents(dir / "OBPZ");
    replaceAll(note, "@FP",
               data::fingerprintText(data::fingerprintOf(
                   {reinterpret_cast<const std::uint8_t*>(obpz.data()), obpz.size()})));
    writeFile(place / "note", note);
    writeFile(place / ".OBJA.part", "part");
  }
  const std::map<std::string, Seen> before = snapshot(dir);

  // Refused or not, what matters below is what the settling touched.
  static_cast<void>(data::finishInterruptedSave(dir, "OBPZ"));
  const data::RecoveryPlaces places = data::recoveryPlaces(dir, {});
  data::cleanRecoveryLeftovers(places);
  if (const auto found = data::findRecovery(places, dir, "OBPZ")) {
    try {
      (void)data::loadRecovery(*found);
    } catch (const data::ObFileError&) {
    }
    data::removeRecovery(*found);
  }

  const std::map<std::string, Seen> after = snapshot(dir);
  for (const auto& [name, was] : before) {
    const auto now = after.find(name);
    if (isObName(name)) {
      // Still there, as it was or as one of the program's own temporaries of it.
      if (now == after.end()) std::abort();
      if (now->second.bytes == was.bytes) continue;
      bool fromOwnTemporary = false;
      for (const auto& [other, content] : before) {
        if (data::isTemporaryName(other, name) && content.inode == now->second.inode &&
            content.bytes == now->second.bytes) {
          fromOwnTemporary = true;
        }
      }
      if (!fromOwnTemporary) std::abort();
    } else if (!mayGo(name)) {
      if (now == after.end() || now->second.inode != was.inode || now->second.bytes != was.bytes) {
        std::abort();
      }
    }
  }
  // Nothing new but what the program's own names allow.
  for (const auto& [name, seen] : after) {
    if (!before.contains(name) && !mayGo(name)) std::abort();
  }
  return 0;
}
