/*
 * Works out the new bytes of every file in a set without saving anything itself. A first pass
 * records what each file held and whether the weapon sections agree. The second encodes all values
 * into a scratch copy of each file, then copies only the changed fields from there into a second
 * copy, which becomes an image if it differs from the file.
 */
#include "field_writes.h"

#include <algorithm>
#include <cstring>

#include "columns.h"
#include "data/codec.h"
#include "data/decode.h"
#include "data/layout.h"

namespace ob {

namespace {

bool isWeapon(const FieldChange& c) {
  return std::strcmp(c.record, "weapon") == 0;
}

// The AP facing of a unit change, 0 for any other field.
int apFacing(const FieldChange& c) {
  constexpr std::string_view kAp = "ArmorVsAp";
  if (std::strcmp(c.record, "unit") != 0 || !c.header.starts_with(kAp)) return 0;
  // The digit after the prefix is the facing: "ArmorVsAp3" gives 3.
  return c.header[kAp.size()] - '0';
}

void copyField(std::span<const std::uint8_t> from, std::vector<std::uint8_t>& to,
               std::size_t offset, std::size_t length) {
  std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(offset), length,
              to.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

SetWrites fieldWrites(const std::vector<FieldChange>& changes, const data::Tables& loaded,
                      const data::Tables& toSave, const std::vector<data::SavedFile>& files) {
  SetWrites out;
  const data::SavedFile* first = nullptr;
  for (const data::SavedFile& f : files) {
    for (const std::string& name : f.names) out.expected[name] = f.onDisk;
    if (!f.weapons) continue;
    if (first == nullptr) {
      first = &f;
    } else if (!std::equal(f.bytes.begin(),
                           f.bytes.begin() + static_cast<std::ptrdiff_t>(kWeaponSectionEnd),
                           first->bytes.begin())) {
      out.weaponSectionsDiffer = true;
    }
  }
  for (const data::SavedFile& f : files) {
    // The values as the save encodes them, in a copy of this file; only changed fields are
    // taken from it.
    std::vector<std::uint8_t> encoded = f.bytes;
    // One value that does not fit ends the whole run. Images of earlier files may already be in
    // the result, so error has to be looked at first.
    if (const data::Status fits = data::encodeObFile(toSave, encoded, f.units, f.weapons); !fits) {
      out.error = fits.error().detail;
      return out;
    }
    std::vector<std::uint8_t> bytes = f.bytes;
    FileWrites writes{f.entry, {}};
    // A file that holds only weapons is decoded for its own old values; one that also holds units
    // is the loaded file.
    const data::Tables own = f.weapons && !f.units ? data::decodeObFile(f.bytes) : loaded;
    const std::vector<FieldChange> ownChanges = f.weapons ? compareTables(own, toSave) : changes;
    for (const FieldChange& c : changes) {
      if (isWeapon(c) ? !f.weapons : !f.units) continue;
      copyField(encoded, bytes, c.offset, c.length);
      if (const int facing = apFacing(c); facing != 0) {
        const std::size_t heat = data::offset::armorVsHeat(c.slot, facing);
        // A HEAT byte of 0 loads as the AP value. In an unscaled slot with AP 80, raising only AP
        // to 90 would make HEAT load as 90, so its 80 is now written out.
        if (f.bytes[heat] == 0) copyField(encoded, bytes, heat, 1);
      }
      if (!isWeapon(c)) continue;
      // This file's own old value, which may not be the loaded file's.
      const auto mine = std::find_if(ownChanges.begin(), ownChanges.end(), [&](const auto& o) {
        return isWeapon(o) && o.slot == c.slot && o.header == c.header;
      });
      // Nothing is found when this file already held the new value.
      if (mine != ownChanges.end()) writes.changes.push_back(*mine);
    }
    if (f.weapons) out.perFile.push_back(std::move(writes));
    if (bytes != f.bytes) out.images.push_back({f.names.front(), std::move(bytes)});
  }
  return out;
}

}  // namespace ob
