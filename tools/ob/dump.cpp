/*
 * Reads a file in blocks of 65536 bytes and turns each byte into one line of text. dumpFile keeps
 * a running offset across blocks, asks the shared ByteMap who owns it, and hands offset, label and
 * value to a LineWriter. The writer gathers lines in a string and passes them on in large pieces,
 * so the last lines reach the stream only through the final flush.
 */
#include "dump.h"

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "byte_map.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace ob {

namespace {

constexpr std::size_t kBlock = 1 << 16;

class LineWriter {
 public:
  // The 128 spare bytes let a line that crosses kBlock fit without the string growing.
  explicit LineWriter(std::ostream& out) : out_(out) { text_.reserve(kBlock + 128); }

  void line(std::size_t offset, std::string_view label, std::uint8_t value) {
    number(offset);
    text_ += ' ';
    text_ += label;
    text_ += ' ';
    // The byte widens to size_t here, so 65 is written as "65" and not as the letter A.
    number(value);
    text_ += '\n';
    if (text_.size() >= kBlock) flush();
  }

  bool flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
    return static_cast<bool>(out_);
  }

  bool good() const { return static_cast<bool>(out_); }

 private:
  void number(std::size_t n) {
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
    text_.append(digits.data(), end);
  }

  std::ostream& out_;
  std::string text_;
};

}  // namespace

bool dumpFile(const std::filesystem::path& file, std::ostream& out) {
  data::sys::FileStatus status;
  const data::UniqueFd fd = data::openRegularFile(file, status);
  const ByteMap& map = ByteMap::instance();
  LineWriter writer(out);
  std::vector<std::uint8_t> block(kBlock);
  std::size_t offset = 0;
  for (;;) {
    const data::Result<std::size_t> read =
        data::sys::readSome(fd.get(), block.data(), block.size());
    if (!read) throw data::ObFileError(read.error().about(file));
    const std::size_t n = read.value();
    if (n == 0) break;
    for (std::size_t i = 0; i < n; ++i, ++offset) {
      // Past the modelled bytes every label is "-"; building none keeps large files fast.
      if (map.owner(offset) == nullptr) {
        writer.line(offset, "-", block[i]);
      } else {
        writer.line(offset, map.dumpLabel(offset), block[i]);
      }
    }
    // A flush inside line() may have failed; one look per block ends the read early.
    if (!writer.good()) return false;
  }
  return writer.flush();
}

}  // namespace ob
