#include "support/cut_off_save.h"

#include "data/save_image.h"
#include "support/file_bytes.h"

namespace testing_support {

namespace fs = std::filesystem;

std::vector<data::Replacement> cutOffSave(const data::Tables& tables, const fs::path& directory,
                                          const std::string& fileName, bool record,
                                          std::size_t renamed) {
  std::vector<data::Replacement> written;
  for (const data::SavedFile& f : data::buildSavedFiles(tables, directory, fileName)) {
    // Named as the save names its temporaries, beside the file (through a symbolic link, in
    // the directory the link leads to), so that the settling takes them for its own.
    const fs::path real = fs::canonical(f.real);
    const fs::path temporary =
        real.parent_path() /
        ("." + real.filename().string() + ".varnek-a1B2c" + std::to_string(written.size()));
    writeBytes(temporary, f.bytes);
    written.push_back({temporary, real});
  }
  if (record) data::writeCommitRecord(fs::canonical(directory), written);
  for (std::size_t i = 0; i < renamed; ++i) fs::rename(written[i].temporary, written[i].real);
  return written;
}

void copyEntries(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    if (e.is_symlink()) {
      fs::copy_symlink(e.path(), to / e.path().filename());
    } else if (e.is_regular_file()) {
      fs::copy_file(e.path(), to / e.path().filename());
    }
  }
}

}  // namespace testing_support
