#pragma once
// Creating files that are not there yet, whole or not at all: the bytes go to a flushed
// temporary beside the new name, which is then linked in under it, so that no reader ever
// sees a part of a file and nothing already there is replaced.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "data/save.h"

namespace data {

// Creates each directory/image.name with its bytes (mode 0666 less the umask). Fails, and
// creates nothing, when one of them is there already or the directory cannot be written;
// once all are in place the directory is flushed.
SaveResult createFiles(const std::filesystem::path& directory,
                       const std::vector<ObFileImage>& images);

// Creates `directory` (which must not be there) holding the files, as one: they are written
// into a new directory beside it, flushed, and that directory is renamed to its name.
SaveResult createDirectoryOfFiles(const std::filesystem::path& directory,
                                  const std::vector<ObFileImage>& images);

}  // namespace data
