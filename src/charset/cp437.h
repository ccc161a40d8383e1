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

// A UTF-8 text, such as a file's path, as the code page 437 bytes that show it on the screen:
// a character code page 437 lacks shows as '?', a byte that begins no well-formed character
// stays as it is (a path need not be UTF-8).
std::string utf8ToCp437(std::string_view text);

// Appends `c` (below U+10000) as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The character that UTF-8 text starts with, read strictly: an overlong form, a surrogate, a
// character beyond U+10FFFF and a byte that cannot stand where it stands are Invalid, and
// `length` is then the bytes to drop (the longest start of a well-formed sequence, at least
// one). Incomplete: the bytes so far begin a well-formed character whose rest is missing.
struct Utf8Scan {
  enum class Status { Character, Incomplete, Invalid };
  Status status = Status::Invalid;
  char32_t character = 0;
  std::size_t length = 0;
};
Utf8Scan scanUtf8(std::string_view text);

// The next character of UTF-8 text at `at`, which moves past it; nullopt (and `at` unmoved)
// for a malformed, overlong, surrogate or cut sequence.
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& at);

}  // namespace charset
