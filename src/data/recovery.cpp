#include "data/recovery.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>
#include <string_view>

#include "charset/utf8_path.h"
#include "data/codec.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBesideName = ".varnek-recovery";
constexpr const char* kNoteName = "note";
constexpr std::string_view kNoteHeading = "varnek recovery";
constexpr std::size_t kMaxNoteSize = 4096;
constexpr std::size_t kMaxFiles = 16;
// Far above any OB file; a copy larger than this is not one of ours.
constexpr std::size_t kMaxFileSize = 16u << 20;

using sys::reason;

// A name the copy may hold: one plain entry of its own directory and nothing else.
bool plainName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.' || name == kNoteName) {
    return false;
  }
  return std::ranges::none_of(name, [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return c == '/' || b < 0x20 || b == 0x7F;
  });
}

bool wellFormedTime(std::string_view t) {
  // YYYY-MM-DD HH:MM
  if (t.size() != 16) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char want = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 ? ':' : '0';
    if (want == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != want) return false;
  }
  return true;
}

std::string temporaryName(const std::string& name) {
  return "." + name + ".part";
}

// The path the copy records for its OB directory, and the key of its place in the state
// directory (FNV-1a of that path, stable from run to run).
std::string directoryIdentity(const fs::path& obDirectory) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(obDirectory, ec);
  if (ec) canonical = fs::absolute(obDirectory, ec);
  std::string text = charset::utf8Name(canonical.lexically_normal());
  while (text.size() > 1 && text.back() == static_cast<char>(fs::path::preferred_separator)) {
    text.pop_back();
  }
  return text;
}

// The identity as the note's one line holds it: a backslash and a line end, which a directory
// name may hold, are escaped.
std::string noteDirectory(const fs::path& obDirectory) {
  std::string line;
  for (char c : directoryIdentity(obDirectory)) {
    if (c == '\\') {
      line += "\\\\";
    } else if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  return line;
}

std::string directoryKey(const std::string& identity) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : identity) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// The place as a directory of ours: not a link, owned by this user.
sys::OwnDirectory openPlace(const fs::path& place, int& err) {
  sys::OwnDirectory dir;
  err = dir.open(place);
  return dir;
}

// Creates the place and whatever is missing of its parents below `root`, private to this
// user.
int makePlace(const fs::path& place, const fs::path& root) {
  std::vector<fs::path> missing;
  for (fs::path p = place; p != root && p != p.parent_path(); p = p.parent_path()) {
    sys::FileStatus st;
    if (sys::statusOf(p, st, false) == 0) break;
    missing.push_back(p);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (const int err = sys::makeDirectory(*it)) {
      if (err == EEXIST) continue;
      return err;
    }
    // The new directory's entry in its parent: without this flush a crash could lose the
    // directory, and with it the copy, on file systems that do not order metadata.
    if (const int err = syncDirectory(it->parent_path())) return err;
  }
  return 0;
}

// Reads a small regular file of the place; 0 or an errno value (EFBIG beyond maxSize).
int readEntry(const sys::OwnDirectory& dir, const std::string& name, std::size_t minSize,
              std::size_t maxSize, std::vector<std::uint8_t>& out) {
  int opened = -1;
  if (const int err = dir.openEntry(name, opened)) return err;
  UniqueFd fd(opened);
  sys::FileStatus st;
  if (const int err = sys::statusOf(fd.get(), st)) return err;
  if (!st.regular || !st.ownedByUser) return EPERM;
  const auto size = static_cast<std::size_t>(st.size);
  if (size > maxSize) return EFBIG;
  if (size < minSize) return EINVAL;
  if (const int err = readAll(fd.get(), size, out)) return err;
  return out.size() == size ? 0 : EIO;
}

// Writes one entry through a temporary of its own, flushed, then renamed into place.
int writeEntry(const sys::OwnDirectory& dir, const std::string& name,
               std::span<const std::uint8_t> bytes) {
  const std::string part = temporaryName(name);
  dir.removeEntry(part);
  int created = -1;
  if (const int err = dir.createEntry(part, created)) return err;
  UniqueFd fd(created);
  int err = writeAll(fd.get(), bytes);
  // The bytes before the rename: a crash must not leave a note naming a torn file.
  if (err == 0) err = sys::flushFile(fd.get());
  if (const int closed = fd.close(); err == 0) err = closed;
  if (err == 0) err = dir.renameEntry(part, name);
  if (err != 0) dir.removeEntry(part);
  return err;
}

struct Note {
  std::string saved;
  std::string directory;
  std::string fileName;
  std::vector<std::string> files;
  std::string loaded;  // the loaded file's fingerprint as loaded; "unknown" where it was not
};

constexpr std::string_view kUnknownFingerprint = "unknown";

std::string noteText(const Note& note) {
  std::string text = std::string(kNoteHeading) + "\n";
  text += "saved " + note.saved + "\n";
  text += "directory " + note.directory + "\n";
  text += "file " + note.fileName + "\n";
  text += "files";
  for (const std::string& f : note.files) text += " " + f;
  text += "\nloaded " + note.loaded;
  return text + "\n";
}

// The note as written above and nothing else; nullopt for anything else.
std::optional<Note> parseNote(std::string_view text) {
  Note note;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() != 6 || lines[0] != kNoteHeading) return std::nullopt;
  auto value = [&](std::size_t i, std::string_view key) -> std::optional<std::string> {
    const std::string_view line = lines[i];
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') {
      return std::nullopt;
    }
    return std::string(line.substr(key.size() + 1));
  };
  auto saved = value(1, "saved");
  auto directory = value(2, "directory");
  auto file = value(3, "file");
  auto files = value(4, "files");
  auto loaded = value(5, "loaded");
  if (!saved || !directory || !file || !files || !loaded) return std::nullopt;
  if (loaded->find(' ') != std::string::npos) return std::nullopt;
  if (!wellFormedTime(*saved) || !plainName(*file)) return std::nullopt;
  std::istringstream names(*files);
  for (std::string name; names >> name;) {
    if (!plainName(name) || std::ranges::count(note.files, name) > 0) return std::nullopt;
    note.files.push_back(name);
  }
  if (note.files.empty() || note.files.size() > kMaxFiles || note.files.front() != *file) {
    return std::nullopt;
  }
  note.saved = *saved;
  note.directory = *directory;
  note.fileName = *file;
  note.loaded = *loaded;
  return note;
}

std::optional<Note> readNote(const sys::OwnDirectory& dir) {
  std::vector<std::uint8_t> bytes;
  if (readEntry(dir, kNoteName, 0, kMaxNoteSize, bytes) != 0) return std::nullopt;
  return parseNote(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Whether `name` is what writeEntry writes before its rename.
bool isPartName(std::string_view name) {
  constexpr std::string_view kPart = ".part";
  if (name.size() <= 1 + kPart.size() || name.front() != '.' || !name.ends_with(kPart)) {
    return false;
  }
  const std::string_view entry = name.substr(1, name.size() - 1 - kPart.size());
  return entry == kNoteName || plainName(entry);
}

// What a write cut off by a kill left in a locked place of ours.
void removePartLeftovers(const sys::OwnDirectory& dir) {
  for (const std::string& name : dir.entryNames()) {
    sys::FileStatus st;
    if (isPartName(name) && dir.entryStatus(name, st) == 0 && st.regular && st.ownedByUser) {
      dir.removeEntry(name);
    }
  }
}

// Takes away the note first (without it nothing is a copy), then what it names.
void clearPlace(const sys::OwnDirectory& dir) {
  const std::optional<Note> old = readNote(dir);
  dir.removeEntry(kNoteName);
  if (!old) return;
  for (const std::string& name : old->files) {
    dir.removeEntry(name);
    dir.removeEntry(temporaryName(name));
  }
}

// How writing a copy into one place went.
enum class PlaceOutcome { Written, HoldsAnother, Failed };

// Whether the note is of another loaded file's changes (or of another OB directory's): a copy
// still waiting to be offered at that file's next open.
bool isAnotherCopy(const std::optional<Note>& old, const Note& note) {
  return old && (old->fileName != note.fileName || old->directory != note.directory);
}

// One place: every file, then the note. The place is locked meanwhile, so that two programs
// ended at once (a terminal window closed over both) neither mix their copies nor take away
// one the other has just completed. A place holding another file's copy is left alone unless
// mayReplaceAnother. On failure what was written there is taken away.
PlaceOutcome writeInPlace(const fs::path& place, const fs::path& root, const Note& note,
                          const std::vector<ObFileImage>& images, bool mayReplaceAnother,
                          std::string& error) {
  auto failed = [&](int err) {
    error = charset::utf8Name(place) + ": " + reason(err);
    return PlaceOutcome::Failed;
  };
  if (const int err = makePlace(place, root)) return failed(err);
  int err = 0;
  const sys::OwnDirectory dir = openPlace(place, err);
  if (!dir) return failed(err);
  if (const int locked = dir.lock()) return failed(locked);
  if (!mayReplaceAnother && isAnotherCopy(readNote(dir), note)) {
    return PlaceOutcome::HoldsAnother;
  }
  removePartLeftovers(dir);
  clearPlace(dir);
  for (const ObFileImage& image : images) {
    err = writeEntry(dir, image.name, image.bytes);
    if (err != 0) break;
  }
  if (err == 0) {
    const std::string text = noteText(note);
    err = writeEntry(dir, kNoteName,
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // The renames of the files and of the note into the place: the copy is complete on disk
  // only once they are.
  if (err == 0) err = dir.flush();
  if (err == 0) return PlaceOutcome::Written;
  dir.removeEntry(kNoteName);
  for (const ObFileImage& image : images) dir.removeEntry(image.name);
  sys::removeDirectory(place);
  return failed(err);
}

std::optional<Recovery> findIn(const fs::path& place, const std::string& fileName,
                               const std::string& identity) {
  int err = 0;
  const sys::OwnDirectory dir = openPlace(place, err);
  if (!dir) return std::nullopt;
  const std::optional<Note> note = readNote(dir);
  if (!note || note->fileName != fileName) return std::nullopt;
  // A copy of another directory's file, or one that does not tell what the file held when it
  // was loaded, is not this user's unsaved work on this file.
  if (note->directory != identity || note->loaded == kUnknownFingerprint) return std::nullopt;
  for (const std::string& name : note->files) {
    sys::FileStatus st;
    if (dir.entryStatus(name, st) != 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(st.size);
    if (!st.regular || !st.ownedByUser || size < kObFileSize || size > kMaxFileSize) {
      return std::nullopt;
    }
  }
  return Recovery{place, note->saved, note->fileName, note->files, note->loaded};
}

}  // namespace

RecoveryPlaces recoveryPlaces(const fs::path& obDirectory, const fs::path& stateRoot) {
  RecoveryPlaces places;
  places.beside = obDirectory / kBesideName;
  if (!stateRoot.empty()) {
    places.state =
        stateRoot / "varnek" / ("recovery-" + directoryKey(directoryIdentity(obDirectory)));
  }
  return places;
}

fs::path userStateRoot() {
  return sys::userStateRoot();
}

std::string recoveryTime(std::time_t when) {
  const std::tm local = sys::localTime(when);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::optional<ObFileImage> loadedFileImage(const Tables& tables, const fs::path& obDirectory,
                                           const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = readRegularFile(obDirectory / fileName).bytes;
  } catch (const ObFileError&) {
    bytes.clear();
  }
  if (bytes.size() < kObFileSize) bytes.assign(kObFileSize, 0);
  if (encodeObFile(tables, bytes, true, true)) return std::nullopt;
  return ObFileImage{fileName, std::move(bytes)};
}

RecoveryWritten writeRecovery(const RecoveryPlaces& places, const fs::path& obDirectory,
                              const std::string& fileName, const std::vector<ObFileImage>& images,
                              const std::string& saved, const std::optional<Fingerprint>& loaded) {
  Note note{saved,
            noteDirectory(obDirectory),
            fileName,
            {},
            loaded ? fingerprintText(*loaded) : std::string(kUnknownFingerprint)};
  for (const ObFileImage& image : images) note.files.push_back(image.name);
  if (!plainName(fileName) || note.files.empty() || note.files.front() != fileName ||
      !std::ranges::all_of(note.files, [](const std::string& n) { return plainName(n); })) {
    return {false, {}, "not a set of file names to keep: " + fileName};
  }
  struct Place {
    fs::path path;
    fs::path root;
  };
  std::vector<Place> candidates{{places.beside, obDirectory}};
  if (!places.state.empty()) candidates.push_back({places.state, places.state.root_path()});
  // A copy of another file's changes is replaced only when no place is free of one: it is
  // offered at that file's next open, and losing it would lose those changes.
  std::string errors;
  std::vector<Place> taken;
  for (const bool mayReplaceAnother : {false, true}) {
    for (const Place& p : mayReplaceAnother ? taken : candidates) {
      std::string error;
      switch (writeInPlace(p.path, p.root, note, images, mayReplaceAnother, error)) {
        case PlaceOutcome::Written:
          return {true, p.path, {}};
        case PlaceOutcome::HoldsAnother:
          if (!mayReplaceAnother) taken.push_back(p);
          break;
        case PlaceOutcome::Failed:
          errors += (errors.empty() ? "" : "; ") + error;
          break;
      }
    }
  }
  return {false, {}, errors};
}

std::optional<Recovery> findRecovery(const RecoveryPlaces& places, const fs::path& obDirectory,
                                     const std::string& fileName) {
  // The note must name this directory, beside the files too: a copy unpacked from elsewhere
  // names its own.
  const std::string identity = noteDirectory(obDirectory);
  if (auto found = findIn(places.beside, fileName, identity)) return found;
  if (places.state.empty()) return std::nullopt;
  return findIn(places.state, fileName, identity);
}

void cleanRecoveryLeftovers(const RecoveryPlaces& places) {
  for (const fs::path& place : {places.beside, places.state}) {
    if (place.empty()) continue;
    int err = 0;
    sys::OwnDirectory dir = openPlace(place, err);
    // Skipped while another program writes a copy there: its parts are no leftovers.
    if (!dir || dir.lock(false) != 0) continue;
    removePartLeftovers(dir);
    if (dir.entryNames().empty()) {
      dir.close();
      sys::removeDirectory(place);
    }
  }
}

bool fileUnchangedSince(const Recovery& recovery, const Fingerprint& now) {
  return recovery.loaded == fingerprintText(now);
}

Tables loadRecovery(const Recovery& recovery) {
  const fs::path file = recovery.place / recovery.fileName;
  int err = 0;
  const sys::OwnDirectory dir = openPlace(recovery.place, err);
  if (!dir) throw ObFileError(recovery.place, reason(err));
  std::vector<std::uint8_t> bytes;
  err = readEntry(dir, recovery.fileName, kObFileSize, kMaxFileSize, bytes);
  if (err == EINVAL || err == EFBIG || err == EPERM) {
    throw ObFileError(ErrorKind::NotKeptCopy, file);
  }
  if (err != 0) throw ObFileError(file, reason(err));
  return decodeObFile(bytes);
}

void removeRecovery(const Recovery& recovery) {
  int err = 0;
  sys::OwnDirectory dir = openPlace(recovery.place, err);
  if (!dir) return;
  clearPlace(dir);
  dir.close();
  sys::removeDirectory(recovery.place);
}

}  // namespace data
