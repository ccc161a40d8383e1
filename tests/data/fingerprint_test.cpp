#include "data/fingerprint.h"

#include <gtest/gtest.h>

#include <string>

#include "support/file_bytes.h"
#include "support/sample_files.h"
#include "support/temp_dir.h"

namespace {

TEST(Fingerprints, TheLoadedFileIsTakenFromTheBytesLoaded) {
  testing_support::TempDir dir;
  testing_support::writeSampleSet(dir.path());
  const auto onDisk = data::readObFingerprints(dir.path(), "OBPZ");
  ASSERT_EQ(onDisk.size(), 5u);

  // Bytes that differ from the file show that it was not read again for its fingerprint.
  testing_support::Bytes loaded = testing_support::readBytes(dir.path() / "OBPZ");
  loaded[100] ^= 0xFF;
  const auto found = data::readObFingerprints(dir.path(), "OBPZ", loaded);
  EXPECT_EQ(found.at("OBPZ"), data::fingerprintOf(loaded));
  for (const auto& [name, fingerprint] : found) {
    if (name != "OBPZ") {
      EXPECT_EQ(fingerprint, onDisk.at(name)) << name;
    }
  }
}

TEST(Fingerprints, AreTheSha256OfTheContent) {
  // The digests every SHA-256 gives (FIPS 180-2's examples), so a note written by one run or
  // one system is read alike by any other.
  struct Case {
    std::string content;
    const char* hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const auto f = data::fingerprintOf(
        {reinterpret_cast<const std::uint8_t*>(c.content.data()), c.content.size()});
    EXPECT_EQ(data::fingerprintText(f), c.hex);
  }
}

TEST(Fingerprints, OneChangedBitOfAnOBFileChangesIt) {
  testing_support::TempDir dir;
  testing_support::writeSampleSet(dir.path());
  testing_support::Bytes bytes = testing_support::readBytes(dir.path() / "OBPZ");
  const data::Fingerprint before = data::fingerprintOf(bytes);
  for (std::size_t at : {std::size_t{0}, bytes.size() / 2, bytes.size() - 1}) {
    bytes[at] ^= 0x01;
    EXPECT_NE(data::fingerprintOf(bytes), before) << at;
    bytes[at] ^= 0x01;
  }
  EXPECT_EQ(data::fingerprintOf(bytes), before);
}

}  // namespace
