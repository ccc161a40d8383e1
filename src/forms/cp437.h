#pragma once
// Code page 437, the character set of the OB files' names and of the screen.

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// The Unicode character a code page 437 byte shows as; bytes 0..31 and 127 give their
// pictures (smileys, arrows...), so no byte ever acts as a control code on a terminal.
char32_t cp437ToUnicode(std::uint8_t byte);
// The same as UTF-8.
std::string cp437ToUtf8(std::uint8_t byte);
std::string cp437ToUtf8(std::string_view bytes);
// A plain ASCII stand-in for terminals without UTF-8: box drawing as + - |, '?' otherwise.
char cp437ToAscii(std::uint8_t byte);

}  // namespace forms
