#include "csv_text.h"

#include <csv.h>

#include <memory>

namespace ob {

namespace {

struct Collector {
  int line = 1;
  int rowLine = 0;  // 0 until the current row has a cell
  std::vector<std::string> cells;
  std::vector<CsvRow> rows;
};

void onCell(void* text, std::size_t length, void* data) {
  auto& c = *static_cast<Collector*>(data);
  if (c.rowLine == 0) c.rowLine = c.line;
  c.cells.emplace_back(static_cast<const char*>(text), length);
}

void onRowEnd(int, void* data) {
  auto& c = *static_cast<Collector*>(data);
  const std::size_t width = c.cells.size();
  c.rows.push_back({c.rowLine == 0 ? c.line : c.rowLine, std::move(c.cells)});
  c.cells.clear();
  c.cells.reserve(width);  // the next row is most likely as wide
  c.rowLine = 0;
}

// Blanks belong to the cell (RFC 4180); libcsv would otherwise trim them.
int noBlanks(unsigned char) {
  return 0;
}

struct ParserFree {
  void operator()(csv_parser* p) const { csv_free(p); }
};

}  // namespace

CsvText parseCsv(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return {{}, "out of memory"};
  std::unique_ptr<csv_parser, ParserFree> owner(&parser);
  csv_set_space_func(&parser, noBlanks);

  Collector c;
  // Line by line, so that each cell knows the line it ends on.
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::size_t length = end - at;
    if (csv_parse(&parser, text.data() + at, length, onCell, onRowEnd, &c) != length) {
      const int error = csv_error(&parser);
      // In strict mode a parse error is a quote in an unquoted cell or text after a closing one.
      const std::string why = error == CSV_EPARSE ? "a quote is out of place" : csv_strerror(error);
      return {{}, "line " + std::to_string(c.line) + ": not valid CSV (" + why + ")"};
    }
    if (text[end - 1] == '\n') ++c.line;
    at = end;
  }
  if (csv_fini(&parser, onCell, onRowEnd, &c) != 0) {
    return {{}, "line " + std::to_string(c.line) + ": not valid CSV (a quoted cell is not closed)"};
  }
  return {std::move(c.rows), std::nullopt};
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
