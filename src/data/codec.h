#pragma once
// Patching the modelled bytes of an OB file image from the tables, shared by save and tests.

#include <cstdint>
#include <span>

#include "data/result.h"
#include "data/tables.h"

namespace data {

// Writes the unit and formation sections (units: true) and/or the weapon section (weapons:
// true) of `tables` into `bytes` (at least kObFileSize long), touching no other byte.
// Fails (TooLarge) at the first value that does not fit in a byte, the detail naming its
// record, slot, field and value; `bytes` may then be partly patched and must be discarded.
Status encodeObFile(const Tables& tables, std::span<std::uint8_t> bytes, bool units, bool weapons);

// What save leaves in memory: the scaled ArmorVsAp facings become the value a reload of their
// byte gives, and a HEAT value that is saved as 0 follows its AP value.
void rescaleAfterSave(Tables& tables);

}  // namespace data
