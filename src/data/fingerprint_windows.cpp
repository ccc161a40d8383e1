// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

#include "data/error.h"
#include "data/fingerprint.h"

namespace data {

namespace {

// Turns a failing NTSTATUS into an ObFileError with an empty path, since a digest concerns no
// particular file.
void check(NTSTATUS status) {
  if (!BCRYPT_SUCCESS(status)) {
    throw ObFileError(ErrorKind::System, {}, "SHA-256 of the system is not available");
  }
}

// Owns the provider handle. When the constructor throws, the destructor does not run, so only an
// opened handle is closed; copying is deleted because two owners would close it twice.
struct Algorithm {
  BCRYPT_ALG_HANDLE handle = nullptr;
  Algorithm() { check(BCryptOpenAlgorithmProvider(&handle, BCRYPT_SHA256_ALGORITHM, nullptr, 0)); }
  ~Algorithm() { BCryptCloseAlgorithmProvider(handle, 0); }
  Algorithm(const Algorithm&) = delete;
  Algorithm& operator=(const Algorithm&) = delete;
};

struct Hash {
  BCRYPT_HASH_HANDLE handle = nullptr;
  explicit Hash(const Algorithm& algorithm) {
    // The null buffer of size 0 lets the system allocate the hash object itself; the null secret
    // makes it a plain digest, not a keyed one.
    check(BCryptCreateHash(algorithm.handle, &handle, nullptr, 0, nullptr, 0, 0));
  }
  ~Hash() { BCryptDestroyHash(handle); }
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;
};

}  // namespace

// The system's own SHA-256 (Cryptography API: Next Generation), part of every Windows.
Fingerprint fingerprintOf(std::span<const std::uint8_t> bytes) {
  // Declared before the hash so that it is destroyed after it, also when a later check throws.
  const Algorithm algorithm;
  const Hash hash(algorithm);
  check(BCryptHashData(hash.handle, const_cast<PUCHAR>(bytes.data()),
                       static_cast<ULONG>(bytes.size()), 0));
  Fingerprint f;
  check(BCryptFinishHash(hash.handle, f.digest.data(), static_cast<ULONG>(f.digest.size()), 0));
  return f;
}

}  // namespace data
