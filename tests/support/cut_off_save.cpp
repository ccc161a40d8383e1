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
    // Named as the save names its temporaries, so that the settling takes them for its own.
    const fs::path temporary = directory / ("." + f.real.filename().string() + ".varnek-a1B2c" +
                                            std::to_string(written.size()));
    writeBytes(temporary, f.bytes);
    written.push_back({temporary, fs::canonical(f.real)});
  }
  if (record) data::writeCommitRecord(fs::canonical(directory), written);
  for (std::size_t i = 0; i < renamed; ++i) fs::rename(written[i].temporary, written[i].real);
  return written;
}

}  // namespace testing_support
