#pragma once
// A 15-byte fixed text of raw code page 437 bytes, as the game stores names.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace data {

class Name {
 public:
  static constexpr int kLength = 15;

  // A fresh name is 15 NUL bytes, like a zeroed record; loading always assigns one.
  Name() = default;
  Name(std::string_view text) { assign(text); }  // NOLINT: a name is built from text everywhere
  Name& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // Cuts to 15 bytes or pads with blanks to 15.
  void assign(std::string_view text);

  // A 15-byte name entry of an OB file: the name ends at its first NUL, the rest is blanks.
  void assignEntry(std::span<const std::uint8_t, kLength> entry);

  std::string text() const { return std::string(bytes_.data(), bytes_.size()); }
  std::string_view view() const { return std::string_view(bytes_.data(), bytes_.size()); }
  char operator[](int i) const { return bytes_.at(static_cast<std::size_t>(i)); }

  // Blank means all 15 bytes are spaces; a never-assigned NUL name is not blank. Inline: most
  // walks over a table ask it of every slot.
  bool isBlank() const {
    // Two overlapping words (bytes 0..7 and 7..14) of blanks, as in assignEntry.
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, bytes_.data(), 8);
    std::memcpy(&high, bytes_.data() + 7, 8);
    return low == kBlanks && high == kBlanks;
  }

  friend bool operator==(const Name&, const Name&) = default;

 private:
  std::array<char, kLength> bytes_{};  // zero, so that a fresh table is one block of zeros
};

}  // namespace data
