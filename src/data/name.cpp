#include "data/name.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace data {

void Name::assign(std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), kLength);
  std::copy_n(text.begin(), n, bytes_.begin());
  std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(n), bytes_.end(), ' ');
}

namespace {

// Bit 7 of each byte of the result is set for the zero bytes of v; exact for the lowest zero
// byte (bytes above one may be marked too), which is all a search for the first NUL needs.
std::uint64_t zeroBytes(std::uint64_t v) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  return (v - kOnes) & ~v & (kOnes << 7);
}

// The low `bytes` bytes of a word kept, the others blanks; bytes in 0..8.
std::uint64_t keepLow(std::uint64_t v, int bytes) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  const std::uint64_t keep = bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
  return (v & keep) | (kBlanks & ~keep);
}

}  // namespace

// A load decodes some 700 names; two overlapping words (bytes 0..7 and 7..14) do it without a
// loop over the bytes.
void Name::assignEntry(std::span<const std::uint8_t, kLength> entry) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, entry.data(), 8);
    std::memcpy(&high, entry.data() + 7, 8);
    int length = kLength;
    if (const std::uint64_t z = zeroBytes(low)) {
      length = std::countr_zero(z) / 8;
    } else if (const std::uint64_t z = zeroBytes(high)) {
      length = 7 + std::countr_zero(z) / 8;
    }
    low = keepLow(low, length);
    high = keepLow(high, std::max(length - 7, 0));
    std::memcpy(bytes_.data(), &low, 8);
    std::memcpy(bytes_.data() + 7, &high, 8);
  } else {
    bool ended = false;
    for (std::size_t i = 0; i < kLength; ++i) {
      ended = ended || entry[i] == 0;
      bytes_[i] = ended ? ' ' : static_cast<char>(entry[i]);
    }
  }
}

}  // namespace data
