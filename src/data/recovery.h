#pragma once
// The recovery copy: unsaved changes kept when the program is made to end (a hang-up, a
// termination signal). It holds the files as the save would have written them and a note of
// when, and for which loaded file; the OB files themselves are never touched by it.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/result.h"
#include "data/save.h"
#include "data/tables.h"

namespace data {

// Where the copy of a directory's changes is kept: beside its OB files, or, where that
// cannot be written, in the user's state directory (one place per OB directory).
struct RecoveryPlaces {
  std::filesystem::path beside;  // <OB directory>/.varnek-recovery
  std::filesystem::path state;   // <state root>/varnek/recovery-<key of the directory>
};

// stateRoot empty: there is no second place.
RecoveryPlaces recoveryPlaces(const std::filesystem::path& obDirectory,
                              const std::filesystem::path& stateRoot);
// $XDG_STATE_HOME, else $HOME/.local/state; empty when neither is an absolute path.
std::filesystem::path userStateRoot();
// "2026-12-23 22:41", the local time the note records.
std::string recoveryTime(std::time_t when);

// A complete copy, as its note describes it.
struct Recovery {
  std::filesystem::path place;     // the directory that holds it
  std::string saved;               // recoveryTime() of the copy
  std::string fileName;            // the loaded file whose changes it holds
  std::vector<std::string> files;  // the files in it, fileName first
  std::string loaded;              // fingerprintText() of fileName as it was loaded
};

// Whether the loaded file still holds what the changes were made to: `now` is its fingerprint
// as it was just read.
bool fileUnchangedSince(const Recovery& recovery, const Fingerprint& now);

// The loaded file alone, for when the save's set cannot be built (one of the five gone or
// unreadable): its bytes as they are, or where it cannot be read either, zeros, with every
// modelled section of the tables written in. A restore reads no more than this file. Fails
// (TooLarge) when a value does not fit its byte.
Result<ObFileImage> loadedFileImage(const Tables& tables, const std::filesystem::path& obDirectory,
                                    const std::string& fileName);

// Writes the files, flushed, and then the note, which makes the copy complete; an older copy
// in that place is replaced. `loaded` is the fingerprint of the loaded file as it was loaded
// (or last saved), empty where it is not known. The place beside the files first, then the state
// one; a place that holds the copy of another loaded file is taken only when both do. Gives
// the place the copy went to; NotKept says why no place could take it, place by place.
Result<std::filesystem::path> writeRecovery(const RecoveryPlaces& places,
                                            const std::filesystem::path& obDirectory,
                                            const std::string& fileName,
                                            const std::vector<ObFileImage>& images,
                                            const std::string& saved,
                                            const std::optional<Fingerprint>& loaded);

// The complete copy of the changes to fileName in obDirectory, beside the files first. A copy
// is outside input: one that is not ours, not whole or not well-formed, or whose note names
// another directory or no fingerprint of the loaded file, is not found.
std::optional<Recovery> findRecovery(const RecoveryPlaces& places,
                                     const std::filesystem::path& obDirectory,
                                     const std::string& fileName);

// Removes what a copy cut off by a kill left in either place (its files' parts), and the
// place itself when nothing else is in it. Skips a place another program is writing in.
void cleanRecoveryLeftovers(const RecoveryPlaces& places);

// The tables the copy of the loaded file holds. Throws ObFileError.
Tables loadRecovery(const Recovery& recovery);

// Removes the note and the files it names; the place itself goes when nothing else is in it.
void removeRecovery(const Recovery& recovery);

}  // namespace data
