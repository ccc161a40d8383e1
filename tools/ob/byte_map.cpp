/*
 * Gives each modelled byte of the file the index of its owner by walking the column tables once,
 * so a lookup is a plain index access and label text is built only on request.
 */
#include "byte_map.h"

#include "columns.h"
#include "data/layout.h"

namespace ob {

ByteMap::ByteMap() : ownerAt_(data::kObFileSize, -1) {
  forEachRecord([&]<class Record>(Record*) {
    using T = TableTraits<Record>;
    for (int s = 1; s <= T::kSlots; ++s) {
      for (const Column<Record>& c : columns<Record>()) {
        const std::size_t start = c.offset(s);
        // A name covers its full length in bytes, any other column a single byte.
        const std::size_t length = c.isName() ? data::Name::kLength : 1;
        for (std::size_t i = 0; i < length; ++i) {
          // The owner is appended after this loop, so the present size is the index it will get.
          // at() throws if a column reaches past the file size.
          ownerAt_.at(start + i) = static_cast<std::int32_t>(owners_.size());
        }
        owners_.push_back(
            {T::kRecord, s, c.header, c.field->name, c.field->count > 1 ? c.element : 0, start});
      }
    }
  });
}

const ByteMap& ByteMap::instance() {
  // Built on the first call and shared from then on.
  static const ByteMap map;
  return map;
}

const ByteOwner* ByteMap::owner(std::size_t offset) const {
  // The range is tested first, so an offset past the end never indexes the vector.
  if (offset >= ownerAt_.size() || ownerAt_[offset] < 0) return nullptr;
  return &owners_[static_cast<std::size_t>(ownerAt_[offset])];
}

std::string ByteMap::dumpLabel(std::size_t offset) const {
  const ByteOwner* o = owner(offset);
  if (o == nullptr) return "-";
  std::string label = std::string(o->record) + " " + std::to_string(o->slot) + " ";
  label += o->field;
  if (o->element != 0) label += " " + std::to_string(o->element);
  if (o->header == "Name") label += " " + std::to_string(offset - o->start + 1);
  return label;
}

}  // namespace ob
