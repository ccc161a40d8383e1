#pragma once
// Upper and lower case of code page 437 letters: A..Z and a..z, and the accented and Greek
// letters that have their partner in the code page (Ä ä, Ç ç, É é, Ñ ñ, Σ σ, Φ φ, ...).

#include <cstdint>

namespace charset {

// The lower-case partner of a byte's letter; every other byte (a letter without a partner in
// the code page, a digit, a blank) is itself.
std::uint8_t lowerCase(std::uint8_t byte);

}  // namespace charset
