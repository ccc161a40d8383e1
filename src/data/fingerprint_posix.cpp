#include <nettle/sha2.h>

#include "data/fingerprint.h"

namespace data {

// Nettle's SHA-256 (the digest GnuTLS uses), on every POSIX system Debian builds.
Fingerprint fingerprintOf(std::span<const std::uint8_t> bytes) {
  static_assert(SHA256_DIGEST_SIZE == std::tuple_size_v<decltype(Fingerprint::digest)>);
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  Fingerprint f;
  sha256_digest(&context, f.digest.size(), f.digest.data());
  return f;
}

}  // namespace data
