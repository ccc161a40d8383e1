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
Result<sys::OwnDirectory> openPlace(const fs::path& place) {
  sys::OwnDirectory dir;
  if (Status opened = dir.open(place); !opened) return opened.error();
  return dir;
}

// Creates the place and whatever is missing of its parents below `root`, private to this
// user.
Status makePlace(const fs::path& place, const fs::path& root) {
  std::vector<fs::path> missing;
  for (fs::path p = place; p != root && p != p.parent_path(); p = p.parent_path()) {
    if (sys::statusOf(p, false)) break;
    missing.push_back(p);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (const Status made = sys::makeDirectory(*it); !made) {
      if (made.error().kind == ErrorKind::Exists) continue;
      return made;
    }
    // The new directory's entry in its parent: without this flush a crash could lose the
    // directory, and with it the copy, on file systems that do not order metadata.
    if (Status synced = syncDirectory(it->parent_path()); !synced) return synced;
  }
  return {};
}

// Reads a small regular file of the place; NotKeptCopy for one that is not this user's,
// smaller than minSize or larger than maxSize.
Result<std::vector<std::uint8_t>> readEntry(const sys::OwnDirectory& dir, const std::string& name,
                                            std::size_t minSize, std::size_t maxSize) {
  Result<UniqueFd> fd = dir.openEntry(name);
  if (!fd) return fd.error();
  const Result<sys::FileStatus> st = sys::statusOf(fd.value().get());
  if (!st) return st.error();
  const auto size = static_cast<std::size_t>(st.value().size);
  if (!st.value().regular || !st.value().ownedByUser() || size > maxSize || size < minSize) {
    return Error{ErrorKind::NotKeptCopy, {}, {}};
  }
  std::vector<std::uint8_t> bytes;
  if (Status read = readAll(fd.value().get(), size, bytes); !read) return read.error();
  if (bytes.size() != size) return systemError(EIO);  // cut meanwhile
  return bytes;
}

// Writes one entry through a temporary of its own, flushed, then renamed into place.
Status writeEntry(const sys::OwnDirectory& dir, const std::string& name,
                  std::span<const std::uint8_t> bytes) {
  const std::string part = temporaryName(name);
  static_cast<void>(dir.removeEntry(part));  // a part left by a kill; none is usual
  Result<UniqueFd> created = dir.createEntry(part);
  if (!created) return created.error();
  UniqueFd& fd = created.value();
  Status written = writeAll(fd.get(), bytes);
  // The bytes before the rename: a crash must not leave a note naming a torn file.
  if (written) written = sys::flushFile(fd.get());
  if (Status closed = fd.close(); written) written = closed;
  if (written) written = dir.renameEntry(part, name);
  if (!written) static_cast<void>(dir.removeEntry(part));
  return written;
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

// The note of a place; nullopt where it has none that this program wrote.
std::optional<Note> readNote(const sys::OwnDirectory& dir) {
  const Result<std::vector<std::uint8_t>> bytes = readEntry(dir, kNoteName, 0, kMaxNoteSize);
  if (!bytes) return std::nullopt;
  return parseNote(
      std::string_view(reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()));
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

// What a write cut off by a kill left in a locked place of ours. Tidying only: what cannot be
// listed or removed now is tried again next time.
void removePartLeftovers(const sys::OwnDirectory& dir) {
  const Result<std::vector<std::string>> names = dir.entryNames();
  if (!names) return;
  for (const std::string& name : names.value()) {
    if (!isPartName(name)) continue;
    const Result<sys::FileStatus> st = dir.entryStatus(name);
    if (st && st.value().regular && st.value().ownedByUser()) {
      static_cast<void>(dir.removeEntry(name));
    }
  }
}

// Takes away the note first (without it nothing is a copy), then what it names. An entry that
// is not there is what this wants.
void clearPlace(const sys::OwnDirectory& dir) {
  const std::optional<Note> old = readNote(dir);
  static_cast<void>(dir.removeEntry(kNoteName));
  if (!old) return;
  for (const std::string& name : old->files) {
    static_cast<void>(dir.removeEntry(name));
    static_cast<void>(dir.removeEntry(temporaryName(name)));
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
  // Said of the place, in the system's words.
  auto failed = [&](const Error& why) {
    error = charset::utf8Name(place) + ": " + why.reason();
    return PlaceOutcome::Failed;
  };
  if (const Status made = makePlace(place, root); !made) return failed(made.error());
  const Result<sys::OwnDirectory> opened = openPlace(place);
  if (!opened) return failed(opened.error());
  const sys::OwnDirectory& dir = opened.value();
  if (const Status locked = dir.lock(); !locked) return failed(locked.error());
  if (!mayReplaceAnother && isAnotherCopy(readNote(dir), note)) {
    return PlaceOutcome::HoldsAnother;
  }
  removePartLeftovers(dir);
  clearPlace(dir);
  Status written;
  for (const ObFileImage& image : images) {
    written = writeEntry(dir, image.name, image.bytes);
    if (!written) break;
  }
  if (written) {
    const std::string text = noteText(note);
    written = writeEntry(
        dir, kNoteName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // The renames of the files and of the note into the place: the copy is complete on disk
  // only once they are.
  if (written) written = dir.flush();
  if (written) return PlaceOutcome::Written;
  // What was written goes again; the failure that stopped it is the one to tell.
  static_cast<void>(dir.removeEntry(kNoteName));
  for (const ObFileImage& image : images) static_cast<void>(dir.removeEntry(image.name));
  static_cast<void>(sys::removeDirectory(place));
  return failed(written.error());
}

std::optional<Recovery> findIn(const fs::path& place, const std::string& fileName,
                               const std::string& identity) {
  const Result<sys::OwnDirectory> opened = openPlace(place);
  if (!opened) return std::nullopt;
  const sys::OwnDirectory& dir = opened.value();
  const std::optional<Note> note = readNote(dir);
  if (!note || note->fileName != fileName) return std::nullopt;
  // A copy of another directory's file, or one that does not tell what the file held when it
  // was loaded, is not this user's unsaved work on this file.
  if (note->directory != identity || note->loaded == kUnknownFingerprint) return std::nullopt;
  for (const std::string& name : note->files) {
    const Result<sys::FileStatus> found = dir.entryStatus(name);
    if (!found) return std::nullopt;
    const sys::FileStatus& st = found.value();
    const auto size = static_cast<std::size_t>(st.size);
    if (!st.regular || !st.ownedByUser() || size < kObFileSize || size > kMaxFileSize) {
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

Result<ObFileImage> loadedFileImage(const Tables& tables, const fs::path& obDirectory,
                                    const std::string& fileName) {
  std::vector<std::uint8_t> bytes;
  // An unreadable file is read as zeros (see recovery.h): that is no failure here.
  if (!attempt([&] { bytes = readRegularFile(obDirectory / fileName).bytes; })) bytes.clear();
  if (bytes.size() < kObFileSize) bytes.assign(kObFileSize, 0);
  if (Status encoded = encodeObFile(tables, bytes, true, true); !encoded) return encoded.error();
  return ObFileImage{fileName, std::move(bytes)};
}

Result<fs::path> writeRecovery(const RecoveryPlaces& places, const fs::path& obDirectory,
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
    return Error{ErrorKind::NotKept, {}, "not a set of file names to keep: " + fileName};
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
          return p.path;
        case PlaceOutcome::HoldsAnother:
          if (!mayReplaceAnother) taken.push_back(p);
          break;
        case PlaceOutcome::Failed:
          errors += (errors.empty() ? "" : "; ") + error;
          break;
      }
    }
  }
  return Error{ErrorKind::NotKept, {}, errors};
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
    Result<sys::OwnDirectory> opened = openPlace(place);
    // Skipped while another program writes a copy there: its parts are no leftovers.
    if (!opened || !opened.value().lock(false)) continue;
    sys::OwnDirectory& dir = opened.value();
    removePartLeftovers(dir);
    if (const auto names = dir.entryNames(); names && names.value().empty()) {
      dir.close();
      static_cast<void>(sys::removeDirectory(place));  // another may have made a copy meanwhile
    }
  }
}

bool fileUnchangedSince(const Recovery& recovery, const Fingerprint& now) {
  return recovery.loaded == fingerprintText(now);
}

Tables loadRecovery(const Recovery& recovery) {
  const fs::path file = recovery.place / recovery.fileName;
  const sys::OwnDirectory dir = openPlace(recovery.place).value();
  const Result<std::vector<std::uint8_t>> bytes =
      readEntry(dir, recovery.fileName, kObFileSize, kMaxFileSize);
  if (!bytes) throw ObFileError(bytes.error().about(file));
  return decodeObFile(bytes.value());
}

void removeRecovery(const Recovery& recovery) {
  Result<sys::OwnDirectory> opened = openPlace(recovery.place);
  if (!opened) return;
  clearPlace(opened.value());
  opened.value().close();
  // Kept where it holds anything else.
  static_cast<void>(sys::removeDirectory(recovery.place));
}

}  // namespace data
