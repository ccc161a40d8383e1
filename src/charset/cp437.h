#pragma once
// Code page 437, the character set of the OB files' names and of the screen: which Unicode
// character each byte shows as, and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace charset {

// The Unicode character a code page 437 byte shows as; bytes 0..31 and 127 give their
// pictures (smileys, arrows...), so no byte ever acts as a control code on a terminal.
// Byte 0 shows as a blank, as an empty cell does.
char32_t cp437ToUnicode(std::uint8_t byte);
// The same as UTF-8.
std::string cp437ToUtf8(std::uint8_t byte);
std::string cp437ToUtf8(std::string_view bytes);

// The byte that shows as `c`; a blank is byte 0x20, never 0. nullopt when no byte shows so.
std::optional<std::uint8_t> cp437FromUnicode(char32_t c);

// Appends `c` (below U+10000) as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The next character of UTF-8 text at `at`, which moves past it; nullopt (and `at` unmoved)
// for a malformed, overlong or surrogate sequence.
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& at);

}  // namespace charset
