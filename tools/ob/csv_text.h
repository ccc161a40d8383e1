#pragma once
// CSV text (RFC 4180, UTF-8): rows parsed by libcsv with the line each starts on, and rows
// written with LF line ends.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

struct CsvRow {
  int line = 0;                    // 1-based line of the file the row starts on
  std::vector<std::string> cells;  // the first cells of the row, as many as the limit keeps
  std::size_t width = 0;           // how many cells the row has, those not kept counted
};

// Called with each row in turn; returns how many cells of the next row to keep, or nullopt to
// stop reading.
using CsvRowHandler = std::function<std::optional<std::size_t>(const CsvRow&)>;

// Reads `text` row by row, keeping at most `firstRowCells` cells of the first row and then
// what the handler asks for, so that no row costs more memory than its reader wants. Blank
// lines are skipped; a UTF-8 byte order mark and CR LF line ends (as spreadsheets write them)
// are accepted; blanks inside and around cells are kept. Returns "line N: ..." when the text
// is not valid CSV, N the line on which the bad row starts.
std::optional<std::string> readCsv(std::string_view text, std::size_t firstRowCells,
                                   const CsvRowHandler& onRow);

struct CsvText {
  std::vector<CsvRow> rows;
  std::optional<std::string> error;
};

// Every row of a text whose size is known to be small, every cell kept.
CsvText parseCsv(std::string_view text);

// Appends one row, quoting the cells that need it (commas, quotes, line breaks, leading or
// trailing blanks), and a LF.
void appendCsvRow(std::string& out, const std::vector<std::string>& cells);

}  // namespace ob
