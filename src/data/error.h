#pragma once
// How the data layer reports a failure: one error type, with a kind (what went wrong), the path
// it is about and the particulars. Callers choose their words by the kind; reason() is the one
// wording of the data layer itself, for log lines and notes. A call gives it back in a Result
// (result.h), or throws it as an ObFileError.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace data {

enum class ErrorKind {
  System,       // the system refused; detail: its words ("Input/output error")
  NotFound,     // no entry has the name; detail: the system's words, where it said so
  Exists,       // something has the name already; detail: the system's words
  Denied,       // the system does not allow it (rights, a read-only medium); detail: its words
  Ambiguous,    // more than one entry matches the name; detail: those entries
  NotRegular,   // the path is no regular file
  ReadOnly,     // the file may not be written
  TooShort,     // shorter than an OB file; detail: its size and the least an OB file has
  SameFile,     // two of the five names lead to one file; detail: the other name
  NotKeptCopy,  // a file of a recovery place is no kept copy of an OB file
  Busy,         // another program is saving there; detail: which, where known
  InTheWay,     // something stands where the save's record goes; detail: what, and the mend
  BadRecord,    // a save's record names more files than a save writes
  NotWritable,  // the directory refuses the save's first file, nothing was saved; detail: why
  NoTemporary,  // no temporary file could be made beside the file; detail: the system's words
  NotSaved,     // writing the new files failed, nothing was saved; detail: why
  NotWritten,   // new files could not be created, nothing was written; detail: the system's words
  NotReplaced,  // a committed file could not be put in place; detail: the system's words
  NotFlushed,   // the files were written but the directory not flushed; detail: the system's
  BadName,      // no file name at all; detail: the name given
  Changed,      // a file was changed by another program since it was read; detail: its name
  TooLarge,     // a value does not fit its byte, nothing was saved; detail: which value
  NotOwn,       // a file this program cannot have written (another user's, a second name of a
                // file, larger than any it writes)
  Malformed,    // a file of this program's that is cut off or not as it writes it
  NotKept,      // the recovery copy could not be kept; detail: why, for each place tried
  ForeignSave,  // a save cut off there left other files than it wrote, nothing was changed;
                // detail: the directory it was made in, where that is another
};

// A finding about the file itself, said as "<name> <finding>." ("OBPZ is read-only."), rather
// than a refusal of the system or a failure of the save's steps.
bool isFinding(ErrorKind kind);

struct Error {
  ErrorKind kind = ErrorKind::System;
  std::filesystem::path path;  // the file or directory the failure is about; may be empty
  std::string detail;

  // The finding without its particulars ("is too short to be an OB file"); for a kind that is
  // no finding, the reason.
  std::string finding() const;
  // The whole reason: "is too short to be an OB file (12 bytes, at least 38500 needed)",
  // "Permission denied".
  std::string reason() const;
  // "<path>: <reason>", or the reason alone where there is no path.
  std::string text() const;
  // The same error about another path.
  Error about(std::filesystem::path other) const;
};

// The system's refusal, in its own words: the one place an errno value or an error code of the
// standard library becomes an Error (NotFound, Exists, Denied or System by what it says).
Error systemError(int errnoValue, std::filesystem::path path = {});
Error systemError(const std::error_code& code, std::filesystem::path path = {});

// The error where it is thrown: what() reads "<path>: <reason>".
class ObFileError : public std::runtime_error {
 public:
  explicit ObFileError(Error error);
  ObFileError(ErrorKind kind, std::filesystem::path path, std::string detail = {});
  const Error& error() const { return error_; }
  ErrorKind kind() const { return error_.kind; }
  const std::filesystem::path& path() const { return error_.path; }
  std::string reason() const { return error_.reason(); }

 private:
  Error error_;
};

}  // namespace data
