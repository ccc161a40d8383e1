/*
 * Rewrites control bytes as visible text on their way to the real stream buffers. Single
 * characters and whole blocks both end in xsputn, as the buffer sets up no put area of its own.
 * The guard object swaps the buffers in on construction and restores the old ones when it ends.
 */
#include "cli/escaped_output.h"

#include <iostream>

namespace cli {

namespace {

bool isControl(unsigned char c) {
  return (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F;
}

}  // namespace

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ControlEscapingBuffer::xsputn(const char* s, std::streamsize n) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::streamsize run = 0;  // the start of the bytes not passed on yet
  for (std::streamsize i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (!isControl(c)) continue;
    if (target_->sputn(s + run, i - run) != i - run) return run;
    // High digit first: byte 0x07 becomes \x07. The array has no closing NUL, so its size is
    // exactly the four characters sent.
    const char escaped[] = {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
    if (target_->sputn(escaped, sizeof escaped) != sizeof escaped) return i;
    run = i + 1;
  }
  // Counts source bytes, not the longer escaped output, so a full write returns n.
  return run + target_->sputn(s + run, n - run);
}

int ControlEscapingBuffer::sync() {
  return target_->pubsync();
}

EscapedStandardOutput::EscapedStandardOutput()
    : savedOut_(std::cout.rdbuf()), savedErr_(std::cerr.rdbuf()), out_(savedOut_), err_(savedErr_) {
  std::cout.rdbuf(&out_);
  std::cerr.rdbuf(&err_);
}

EscapedStandardOutput::~EscapedStandardOutput() {
  // Flush while the escaping buffers are still installed; they are destroyed right after this
  // body, so the streams must not keep pointing at them.
  std::cout.flush();
  std::cerr.flush();
  std::cout.rdbuf(savedOut_);
  std::cerr.rdbuf(savedErr_);
}

}  // namespace cli
