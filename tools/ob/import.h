#pragma once
// Reading edited CSV files back into the tables: every cell checked, every error kept.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"

namespace ob {

// The errors of an import as they are found: the first kShown as messages, the rest only
// counted, so that a file of a million bad rows costs neither memory nor a flood of lines.
class ImportErrors {
 public:
  static constexpr std::size_t kShown = 100;

  void add(std::string message);
  bool empty() const { return count_ == 0; }
  std::size_t count() const { return count_; }
  const std::vector<std::string>& shown() const { return shown_; }

 private:
  std::vector<std::string> shown_;
  std::size_t count_ = 0;
};

// Applies the CSV text of one table (named `file` in messages) to `tables`. Columns are found
// by header; a column left out keeps its field, a slot left out keeps its record, and a row
// with any bad cell changes nothing. Adds each error as "file: line N: Header: value why";
// tables may be partly applied when there are errors and must then be discarded.
template <class Record>
void applyCsv(std::string_view text, const std::string& file, data::Tables& tables,
              ImportErrors& errors);

struct CsvImport {
  data::Tables tables;            // the loaded tables with every CSV applied
  ImportErrors errors;            // nothing may be written when there are any
  std::vector<std::string> read;  // the CSV files found, in file order
};

// Applies whichever of units.csv, weapons.csv and formations.csv the directory holds; none at
// all is an error.
CsvImport importCsvFiles(const data::Tables& loaded, const std::filesystem::path& directory);

// The tables to save so that a field the CSVs left as it was keeps its very bytes: a name
// whose entry ended with a NUL keeps its entry, a HEAT byte of 0 stays 0 while the value still
// follows its AP value. Every other byte of a field already reads back as its value.
data::Tables keepingFileBytes(const data::Tables& edited, const data::Tables& loaded,
                              std::span<const std::uint8_t> fileBytes);

}  // namespace ob
