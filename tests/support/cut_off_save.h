#pragma once
// What a save leaves in its directory when it is killed part way through.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "data/save_commit.h"
#include "data/tables.h"

namespace testing_support {

// Writes the temporaries a save of `tables` as `fileName` in `directory` makes, then (with
// `record`) its commit record, then puts the first `renamed` of them in place: what the save
// leaves when it is killed there. Returns the replacements in the save's order.
std::vector<data::Replacement> cutOffSave(const data::Tables& tables,
                                          const std::filesystem::path& directory,
                                          const std::string& fileName, bool record,
                                          std::size_t renamed);

// Every file and symbolic link of `from` copied into `to`, made if need be: a copy of the set as a
// user makes one, the same names and bytes in other files.
void copyEntries(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace testing_support
