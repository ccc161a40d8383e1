#pragma once
// Which field holds each byte of an OB file, for naming bytes in a dump and in a diff.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ob {

struct ByteOwner {
  const char* record;  // "unit", "weapon", "formation"
  int slot;
  std::string_view header;  // the column: "Name", "Cost", "ArmorVsAp1"
  std::string_view field;   // the field: "Name", "Cost", "ArmorVsAp"
  int element;              // 1-based in an array field, 0 for a single value
  std::size_t start;        // the field's first byte (a name has 15)
};

class ByteMap {
 public:
  // The map of the first kObFileSize bytes, built once; no text is made until it is asked for.
  static const ByteMap& instance();

  // The field holding the byte, nullptr for a byte no field models (everything from
  // kObFileSize on included).
  const ByteOwner* owner(std::size_t offset) const;

  // "unit 14 ArmorVsAp 1", "weapon 3 Name 4" (the 4th name byte), or "-" for a byte no field
  // models.
  std::string dumpLabel(std::size_t offset) const;

 private:
  ByteMap();
  std::vector<std::int32_t> ownerAt_;  // index into owners_, -1 for none
  std::vector<ByteOwner> owners_;
};

}  // namespace ob
