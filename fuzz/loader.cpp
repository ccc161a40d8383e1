// The loader on arbitrary file bytes: a file of any length, or the sample OBPZ with bytes
// changed at chosen places. Whatever loads must survive a save's encoding, and the encoded
// bytes must load to tables that encode to the same bytes again.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/codec.h"
#include "data/layout.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "fuzz_dir.h"
#include "sample/sample_set.h"

namespace {

// Mode byte 0: the rest is the file. Otherwise the rest is patches of three bytes each (an
// offset, high byte first, and the new value) over the sample OBPZ.
std::vector<std::uint8_t> fileBytes(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || data[0] == 0) return {data + (size > 0 ? 1 : 0), data + size};
  static const std::vector<std::uint8_t> sample = sample::sampleObFile("OBPZ");
  std::vector<std::uint8_t> bytes = sample;
  for (std::size_t i = 1; i + 3 <= size; i += 3) {
    const std::size_t offset = (std::size_t{data[i]} << 8 | data[i + 1]) % bytes.size();
    bytes[offset] = data[i + 2];
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzDir dir;
  const std::vector<std::uint8_t> bytes = fileBytes(data, size);
  dir.write("OBPZ", bytes);
  data::Tables tables;
  try {
    tables = data::loadObFile(dir.path() / "OBPZ");
  } catch (const data::ObFileError&) {
    if (bytes.size() >= data::kObFileSize) std::abort();  // a whole file must load
    return 0;
  }
  if (bytes.size() < data::kObFileSize) std::abort();  // a short file must be refused

  std::vector<std::uint8_t> saved = bytes;
  // Every value a file gives fits its byte again: a file loaded and saved unchanged saves.
  if (!data::encodeObFile(tables, saved, true, true)) std::abort();
  std::vector<std::uint8_t> again = saved;
  if (!data::encodeObFile(data::decodeObFile(saved), again, true, true)) std::abort();
  if (again != saved) std::abort();
  return 0;
}
