#pragma once
// The built-in code tables that turn stored codes into the texts the editors show.

#include <array>
#include <cstddef>
#include <cstdint>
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

namespace detail {
// The position of a code, -1 for none: 10 * month + (year - 1940) for 1940..1944, 15 the last.
constexpr int datePosition(int code) {
  if (code == 0) return 0;
  const int month = code / 10;
  const int year = code % 10;
  if (code < 0 || month < 1 || month > 12) return -1;
  if (year <= 4) return 12 * year + month;
  return code == 15 ? 61 : -1;
}
// Every valid code is below this: the positions of all codes are one table.
inline constexpr int kDateCodesBelow = 128;
inline constexpr std::array<std::int8_t, kDateCodesBelow> kDatePositions = [] {
  std::array<std::int8_t, kDateCodesBelow> positions{};
  for (int code = 0; code < kDateCodesBelow; ++code) {
    positions[static_cast<std::size_t>(code)] = static_cast<std::int8_t>(datePosition(code));
  }
  return positions;
}();
static_assert(datePosition(12 * 10 + 4) == 60 && datePosition(15) == 61);
static_assert([] {
  for (int code = kDateCodesBelow; code < 1000; ++code) {
    if (datePosition(code) >= 0) return false;
  }
  return true;
}());
}  // namespace detail

// The reverse, for valid codes only; the caller picks its own fallback. Inline and from a table:
// a check of a set asks it for every record's two dates.
constexpr std::optional<int> datePositionOfCode(int code) {
  const int position = code >= 0 && code < detail::kDateCodesBelow
                           ? detail::kDatePositions[static_cast<std::size_t>(code)]
                           : -1;
  if (position < 0) return std::nullopt;
  return position;
}

// Three bytes, a trailing blank included ("IT "); "GE " for a code outside 0..17.
std::string nationalityAbbreviation(int code);

}  // namespace data
