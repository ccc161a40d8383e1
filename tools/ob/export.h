#pragma once
// The tables as three CSV texts, one row per slot, and writing them into a directory.

#include <filesystem>
#include <string>

#include "data/tables.h"

namespace ob {

// The CSV of one table: the header row (Slot, then the columns), then slots 1..N in order.
template <class Record>
std::string tableCsv(const data::Tables& tables);

// Writes units.csv, weapons.csv and formations.csv into `directory` (created if missing), each
// through a temporary renamed over the old file, so that a failure leaves the old file whole.
// Throws data::ObFileError naming the file and the reason.
void writeCsvFiles(const data::Tables& tables, const std::filesystem::path& directory);

}  // namespace ob
