// varnek-ob show FILE: every field of every record as one stable line, then the bytes no field
// models, so that a line-based diff (git's textconv) shows an OB file's changes field by field.

#include <array>
#include <string>

#include "byte_map.h"
#include "cell_text.h"
#include "changes.h"
#include "columns.h"
#include "commands.h"
#include "data/decode.h"
#include "data/ob_names.h"
#include "file_bytes.h"

namespace ob {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The bytes no field models, 16 to a line, each line under the offset of its first byte.
void appendUnmodelled(std::string& text, std::span<const std::uint8_t> bytes) {
  const ByteMap& map = ByteMap::instance();
  std::size_t inLine = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (map.owner(i) != nullptr) {
      if (inLine != 0) text += '\n';
      inLine = 0;
      continue;
    }
    if (inLine == 0) text += "bytes " + std::to_string(i) + ":";
    text += ' ';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0xF];
    if (++inLine == 16) {
      text += '\n';
      inLine = 0;
    }
  }
  if (inLine != 0) text += '\n';
}

}  // namespace

int runShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = readObBytes(file);
  } catch (const data::ObFileError& e) {
    err << "varnek-ob: " << e.what() << "\n";
    return kFailure;
  }
  const data::Tables tables = data::decodeObFile(bytes);
  std::string text;
  forEachRecord([&]<class Record>(Record*) {
    using T = TableTraits<Record>;
    for (int s = 1; s <= T::kSlots; ++s) {
      const Record& r = T::of(tables)[s];
      const std::string head = std::string(T::kRecord) + " " + std::to_string(s) + " ";
      for (const Column<Record>& c : columns<Record>()) {
        text += head + c.header + facingOf(c.header) + ": ";
        text += c.isName() ? "\"" + nameCell(r.Name) + "\"" : valueCell(c.field->kind, c.value(r));
        text += '\n';
      }
    }
  });
  appendUnmodelled(text, bytes);
  out << text;
  return out ? kSuccess : kFailure;
}

}  // namespace ob
