#pragma once
// The rules the OB format sets for stored values: what fits the byte a field is kept in, and
// how a unit's HEAT armour follows its AP armour on load, while editing and on save. The
// loaders, the saver, the unit editor and varnek-ob all ask here.

#include <algorithm>
#include <cstdint>

namespace data {

// The largest value a field's byte holds.
inline constexpr int kByteMax = 255;

constexpr bool fitsInByte(int value) {
  return value >= 0 && value <= kByteMax;
}

// Load: a HEAT byte of 0 stands for the AP value of its facing (after any scaling of that AP).
constexpr std::int16_t heatFromByte(std::uint8_t heatByte, std::int16_t ap) {
  return heatByte == 0 ? ap : std::int16_t{heatByte};
}

// Editing: a facing's HEAT armour is never below its AP armour; storing or showing an AP value
// raises a lower HEAT value to it.
constexpr std::int16_t heatRaisedToAp(std::int16_t heat, std::int16_t ap) {
  return std::max(heat, ap);
}

// Save: a HEAT value above a byte that equals its AP value came from a zero byte and goes back
// as 0.
constexpr bool heatSavedAsZero(int heat, int ap) {
  return heat > kByteMax && heat == ap;
}

// The byte a HEAT value is saved as, where it can be saved at all (heatCanBeSaved).
constexpr int heatByteToSave(int heat, int ap) {
  return heatSavedAsZero(heat, ap) ? 0 : heat;
}

// Whether save can store a HEAT value: in its byte, or as the 0 that loads as its AP value.
constexpr bool heatCanBeSaved(int heat, int ap) {
  return fitsInByte(heat) || heatSavedAsZero(heat, ap);
}

}  // namespace data
