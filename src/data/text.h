#pragma once
// Small text helpers the editors share; blanks are spaces (0x20) only.

#include <string>
#include <string_view>

namespace data {

std::string_view trimLeft(std::string_view text);
std::string_view trimRight(std::string_view text);
std::string_view trim(std::string_view text);

// Cut to 15 bytes or fill with blanks to 15.
std::string padTo15(std::string_view text);

// Skips leading blanks and reads the decimal digits that follow; 0 when there are none.
// Saturates at INT_MAX instead of overflowing.
int leadingNumber(std::string_view text);

// The decimal digits of the text read as one number, blanks and NULs skipped (a never-filled
// clipboard text is 15 NULs); the first other byte ends the number. Saturates at INT_MAX.
int digitsValue(std::string_view text);

// Decimal without leading blanks or zeros.
std::string decimal(int value);

}  // namespace data
