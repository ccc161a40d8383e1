#pragma once
// Code page 437 on the screen: the glyph table lives below the toolkit, shared with the tools
// that write names as text; the toolkit adds a plain ASCII stand-in.

#include <cstdint>

#include "charset/cp437.h"

namespace forms {

using charset::cp437ToUnicode;
using charset::cp437ToUtf8;
using charset::utf8ToCp437;

// A plain ASCII stand-in for terminals without UTF-8: box drawing as + - |, blocks as '#' and
// shades as ':' or '.', arrows as ^ v < >, '?' otherwise.
char cp437ToAscii(std::uint8_t byte);

}  // namespace forms
