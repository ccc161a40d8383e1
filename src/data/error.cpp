#include "data/error.h"

namespace data {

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
      return detail;
    case ErrorKind::NotFound:
      return "No such file or directory";
    case ErrorKind::Ambiguous:
      return "more than one entry matches this name (" + detail + ")";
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
    default:
      return finding();
  }
}

std::string Error::text() const {
  if (path.empty()) return reason();
  return path.string() + ": " + reason();
}

}  // namespace data
