// The parts of the file system calls that are the same on both sides: whose a file is, and
// moving the objects that own a directory or a lock. Each side's own close and release do the
// platform's work.

#include "data/system_files.h"
#include "data/posix_file.h"

namespace data::sys {

bool FileStatus::ownedByUser() const {
  return uid == currentUser();
}

OwnDirectory::OwnDirectory(OwnDirectory&& other) noexcept
    : path_(std::move(other.path_)), handle_(other.handle_), lock_(other.lock_) {
  other.handle_ = -1;
  other.lock_ = -1;
}

OwnDirectory& OwnDirectory::operator=(OwnDirectory&& other) noexcept {
  if (this != &other) {
    close();
    path_ = std::move(other.path_);
    handle_ = other.handle_;
    lock_ = other.lock_;
    other.handle_ = -1;
    other.lock_ = -1;
  }
  return *this;
}

OwnDirectory::~OwnDirectory() {
  close();
}

}  // namespace data::sys

namespace data {

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
  if (this != &other) {
    release();
    dir_ = other.dir_;
    name_ = std::move(other.name_);
    file_ = std::move(other.file_);
  }
  return *this;
}

}  // namespace data
