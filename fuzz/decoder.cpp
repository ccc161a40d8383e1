// The key decoder on arbitrary bytes: the events must not depend on how the reads split the
// bytes, and every key must be a defined code.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "forms/input.h"
#include "forms/term/input_decoder.h"

namespace {

forms::InputDecoder makeDecoder(bool utf8) {
  forms::InputDecoder decoder(utf8);
  // Sequences a terminal description adds, one a prefix-sharing neighbour of a built-in one.
  decoder.addSequence("\x1b[7$", forms::key::ShiftHome);
  decoder.addSequence("\x1b[8$", forms::key::ShiftEnd);
  decoder.addSequence("\x1bOw", forms::key::End);
  return decoder;
}

// Feeds the bytes cut before each offset, taking the events after each piece as the terminal
// does, then lets the Esc delay pass.
std::vector<forms::InputEvent> decode(bool utf8, std::string_view bytes,
                                      const std::vector<std::size_t>& cuts) {
  forms::InputDecoder decoder = makeDecoder(utf8);
  std::vector<forms::InputEvent> events;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    decoder.feed(bytes.substr(from, cut - from));
    from = cut;
    while (auto e = decoder.next(false)) events.push_back(*e);
  }
  decoder.feed(bytes.substr(from));
  while (auto e = decoder.next(false)) events.push_back(*e);
  while (auto e = decoder.next(true)) events.push_back(*e);
  if (decoder.waiting()) std::abort();  // the delay ends every wait
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool utf8 = input.ConsumeBool();
  std::vector<std::size_t> cuts(input.ConsumeIntegralInRange<std::size_t>(0, 16));
  for (std::size_t& cut : cuts) cut = input.ConsumeIntegral<std::uint16_t>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  for (std::size_t& cut : cuts) cut %= bytes.size() + 1;
  std::sort(cuts.begin(), cuts.end());

  const std::vector<forms::InputEvent> whole = decode(utf8, bytes, {});
  if (decode(utf8, bytes, cuts) != whole) std::abort();
  for (const forms::InputEvent& event : whole) {
    const auto* key = std::get_if<forms::KeyEvent>(&event);
    if (key != nullptr && !forms::key::isDefined(key->code)) std::abort();
  }
  return 0;
}
