#pragma once
// CSV text (RFC 4180, UTF-8): rows parsed by libcsv with the line each starts on, and rows
// written with LF line ends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

struct CsvRow {
  int line;  // 1-based line of the file the row starts on
  std::vector<std::string> cells;
};

struct CsvText {
  std::vector<CsvRow> rows;
  std::optional<std::string> error;  // "line 7: ..." when the text is not valid CSV
};

// Blank lines are skipped; a UTF-8 byte order mark and CR LF line ends (as spreadsheets write
// them) are accepted. Blanks inside and around cells are kept.
CsvText parseCsv(std::string_view text);

// Appends one row, quoting the cells that need it (commas, quotes, line breaks, leading or
// trailing blanks), and a LF.
void appendCsvRow(std::string& out, const std::vector<std::string>& cells);

}  // namespace ob
