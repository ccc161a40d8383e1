#pragma once
// The built-in code tables that turn stored codes into the texts the editors show.

#include <array>
#include <optional>
#include <string>

namespace data {

inline constexpr int kDateCount = 62;
inline constexpr int kUnitClassCount = 51;
inline constexpr int kNationalityCount = 18;
inline constexpr int kFormationTypeCount = 6;

// "Sept   1939", "Jan    1940" .. "Dec    1944", "Jan+   1945": 11 bytes each.
const std::array<std::string, kDateCount>& dateTable();
const std::array<std::string, kUnitClassCount>& unitClassTable();
const std::array<std::string, kNationalityCount>& nationalityTable();
const std::array<std::string, kFormationTypeCount>& formationTypeTable();

// Position 0 is 0, position p in 1..61 is 10 * month + (year - 1940); 61 gives 15.
// Anything outside 0..61 (a drop-down without selection passes -1) gives 0.
int dateCodeOfPosition(int position);

// The reverse, for valid codes only; the caller picks its own fallback. Inline: a check of a
// set asks it for every record's two dates.
constexpr std::optional<int> datePositionOfCode(int code) {
  if (code == 0) return 0;
  const int month = code / 10;
  const int year = code % 10;
  if (code < 0 || month < 1 || month > 12) return std::nullopt;
  if (year <= 4) return 12 * year + month;
  if (code == 15) return 61;
  return std::nullopt;
}

// Three bytes, a trailing blank included ("IT "); "GE " for a code outside 0..17.
std::string nationalityAbbreviation(int code);

}  // namespace data
