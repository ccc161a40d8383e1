/*
 * Puts failures into words and sorts system errors into kinds. finding() and reason() each hand
 * the kinds they have no case for to the other, so every kind needs its own case in at least one
 * of them; a kind missing from both would make them call each other without end. text() puts the
 * path before the reason, and ObFileError takes that text as its what().
 */
#include "data/error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace data {

// These are the same seven kinds that have a case in finding(); keep the two lists in step when a
// kind is added. A kind not listed counts as no finding.
bool isFinding(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::NotRegular:
    case ErrorKind::ReadOnly:
    case ErrorKind::TooShort:
    case ErrorKind::SameFile:
    case ErrorKind::NotKeptCopy:
    case ErrorKind::Busy:
    case ErrorKind::InTheWay:
      return true;
    default:
      return false;
  }
}

std::string Error::finding() const {
  switch (kind) {
    case ErrorKind::NotRegular:
      return "is not a regular file";
    case ErrorKind::ReadOnly:
      return "is read-only";
    case ErrorKind::TooShort:
      return "is too short to be an OB file";
    case ErrorKind::SameFile:
      return "is the same file as " + detail;
    case ErrorKind::NotKeptCopy:
      return "is not a kept copy of an OB file";
    case ErrorKind::Busy:
      // The detail is optional here, so the colon appears only along with it.
      return "is being saved by another program" + (detail.empty() ? "" : ": " + detail);
    case ErrorKind::InTheWay:
      return "is " + detail;
    default:
      return reason();
  }
}

std::string Error::reason() const {
  switch (kind) {
    case ErrorKind::System:
    case ErrorKind::Exists:
    case ErrorKind::Denied:
    case ErrorKind::NotKept:
      return detail;
    case ErrorKind::NotFound:
      return detail.empty() ? "No such file or directory" : detail;
    case ErrorKind::Ambiguous:
      return "more than one entry matches this name (" + detail + ")";
    // The one kind with a case in both switches: the finding is the stem and the sizes follow in
    // brackets.
    case ErrorKind::TooShort:
      return finding() + " (" + detail + ")";
    case ErrorKind::BadRecord:
      return "names more files than a save writes";
    case ErrorKind::NotWritable:
      return "nothing was saved: the directory cannot be written: " + detail;
    case ErrorKind::NoTemporary:
      return "cannot create a temporary file: " + detail;
    case ErrorKind::NotSaved:
    case ErrorKind::TooLarge:
      return "nothing was saved: " + detail;
    case ErrorKind::NotWritten:
      return "nothing was written: " + detail;
    case ErrorKind::NotReplaced:
      return "cannot replace the file: " + detail + "; it is replaced at the next open or save";
    case ErrorKind::NotFlushed:
      return "the files were written but the directory could not be flushed to disk: " + detail;
    case ErrorKind::BadName:
      return "not a file name: \"" + detail + "\"";
    case ErrorKind::Changed:
      return detail + " was changed by another program";
    case ErrorKind::NotOwn:
      return "is not a file this program wrote";
    case ErrorKind::Malformed:
      return "is cut off or not as this program writes it";
    case ErrorKind::ForeignSave:
      // An empty detail means the directory of the save is not known, so the advice differs. The +
      // binds tighter than the ?:, so detail is added to the second text only.
      return detail.empty()
                 ? "a save there was cut off, and the files it left are not the ones it wrote: "
                   "nothing was changed; restore the set from a backup, or remove .varnek-save "
                   "and the hidden .varnek- files beside the OB files to keep the set as it is"
                 : "a save there was cut off, and the files it left are not the ones it wrote "
                   "(the set was copied since): nothing was changed; finish the save where it "
                   "was made, in " +
                       detail + ", by opening or writing the set there, then copy the set again";
    default:
      return finding();
  }
}

std::string Error::text() const {
  if (path.empty()) return reason();
  return path.string() + ": " + reason();
}

// Works on a copy: kind and detail carry over, and the original keeps its path.
Error Error::about(std::filesystem::path other) const {
  Error e = *this;
  e.path = std::move(other);
  return e;
}

namespace {

// Values not listed become System; the message in detail still tells them apart.
ErrorKind kindOf(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return ErrorKind::NotFound;
    case EEXIST:
      return ErrorKind::Exists;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorKind::Denied;
    default:
      return ErrorKind::System;
  }
}

}  // namespace

Error systemError(int errnoValue, std::filesystem::path path) {
  return {kindOf(errnoValue), std::move(path), std::strerror(errnoValue)};
}

Error systemError(const std::error_code& code, std::filesystem::path path) {
  // Only numbers of the generic category can be compared with the errno constants. A system code
  // for ENOENT maps to that category and gives NotFound, while the same number from an unrelated
  // category means something else and stays System.
  const std::error_condition condition = code.default_error_condition();
  const ErrorKind kind = condition.category() == std::generic_category() ? kindOf(condition.value())
                                                                         : ErrorKind::System;
  return {kind, std::move(path), code.message()};
}

// The base is initialised before the member, so text() reads the error before it is moved from.
// what() is fixed at this point.
ObFileError::ObFileError(Error error)
    : std::runtime_error(error.text()), error_(std::move(error)) {}

ObFileError::ObFileError(ErrorKind kind, std::filesystem::path path, std::string detail)
    : ObFileError(Error{kind, std::move(path), std::move(detail)}) {}

}  // namespace data
