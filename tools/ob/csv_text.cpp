#include "csv_text.h"

#include <csv.h>

#include <limits>
#include <memory>

namespace ob {

namespace {

struct Collector {
  const CsvRowHandler* onRow = nullptr;
  int line = 1;              // the line being read
  CsvRow row;                // the row being read; row.line is where it starts
  std::size_t keep = 0;      // how many cells of this row to keep
  bool pending = false;      // a row began on an earlier line and has not ended
  bool endedOnLine = false;  // a row ended on the line being read
  bool stopped = false;
};

void onCell(void* text, std::size_t length, void* data) {
  auto& c = *static_cast<Collector*>(data);
  if (c.row.cells.size() < c.keep) c.row.cells.emplace_back(static_cast<const char*>(text), length);
  ++c.row.width;
}

void onRowEnd(int, void* data) {
  auto& c = *static_cast<Collector*>(data);
  if (!c.stopped) {
    const std::optional<std::size_t> next = (*c.onRow)(c.row);
    if (next) {
      c.keep = *next;
    } else {
      c.stopped = true;
    }
  }
  const std::size_t kept = c.row.cells.size();
  c.row.cells.clear();
  c.row.cells.reserve(std::min(kept, c.keep));  // the next row is most likely as wide
  c.row.width = 0;
  c.row.line = c.line;  // a CR alone ends a row in the middle of a line
  c.endedOnLine = true;
}

// Blanks belong to the cell (RFC 4180); libcsv would otherwise trim them.
int noBlanks(unsigned char) {
  return 0;
}

struct ParserFree {
  void operator()(csv_parser* p) const { csv_free(p); }
};

std::string notValid(const Collector& c, int seenOn, const std::string& why) {
  std::string text = "line " + std::to_string(c.row.line) + ": not valid CSV (" + why;
  if (seenOn != c.row.line) text += ", seen on line " + std::to_string(seenOn);
  return text + ")";
}

}  // namespace

std::optional<std::string> readCsv(std::string_view text, std::size_t firstRowCells,
                                   const CsvRowHandler& onRow) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // A spreadsheet's "Unicode text" is UTF-16, which starts with its byte order mark: no cell
  // of it would read as the text it holds.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    return "line 1: the file is UTF-16 text; save it as CSV in UTF-8";
  }
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return "out of memory";
  std::unique_ptr<csv_parser, ParserFree> owner(&parser);
  csv_set_space_func(&parser, noBlanks);
  // libcsv grows a cell's buffer by this much at a time; its default of 128 bytes makes a
  // long cell cost time by the square of its length.
  csv_set_blk_size(&parser, 1 << 16);

  Collector c;
  c.onRow = &onRow;
  c.keep = firstRowCells;
  // Line by line, so that each row knows the line it starts on.
  std::size_t at = 0;
  while (at < text.size() && !c.stopped) {
    std::size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(at, end - at);
    if (!c.pending) c.row.line = c.line;
    c.endedOnLine = false;
    if (csv_parse(&parser, line.data(), line.size(), onCell, onRowEnd, &c) != line.size()) {
      // In strict mode a parse error is a quote in an unquoted cell or text after a closing one.
      const int error = csv_error(&parser);
      return notValid(c, c.line,
                      error == CSV_EPARSE ? "a quote is out of place" : csv_strerror(error));
    }
    const bool blank = line.find_first_not_of("\r\n") == std::string_view::npos;
    c.pending = !c.endedOnLine && (c.pending || !blank);
    if (line.back() == '\n') ++c.line;
    at = end;
  }
  if (c.stopped) return std::nullopt;
  const int lastLine = text.ends_with('\n') ? c.line - 1 : c.line;
  if (csv_fini(&parser, onCell, onRowEnd, &c) != 0) {
    return notValid(c, lastLine, "a quoted cell is not closed");
  }
  return std::nullopt;
}

CsvText parseCsv(std::string_view text) {
  CsvText out;
  constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
  out.error = readCsv(text, kAll, [&](const CsvRow& row) -> std::optional<std::size_t> {
    out.rows.push_back(row);
    return kAll;
  });
  return out;
}

void appendCsvRow(std::string& out, const std::vector<std::string>& cells) {
  bool first = true;
  for (const std::string& cell : cells) {
    if (!first) out += ',';
    first = false;
    const bool quote = cell.find_first_of(",\"\r\n") != std::string::npos ||
                       (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
    if (!quote) {
      out += cell;
      continue;
    }
    // libcsv's writer quotes the cell and doubles its quotes; it reports the size it needs.
    const std::size_t start = out.size();
    out.resize(start + cell.size() * 2 + 2);
    const std::size_t used =
        csv_write(out.data() + start, out.size() - start, cell.data(), cell.size());
    out.resize(start + used);
  }
  out += '\n';
}

}  // namespace ob
