#pragma once
// Readable names for the rows of a parameterised case table, so that the test list and ctest
// show "DigitIntoAFullValueBox" rather than an index and a dump of the row's bytes.

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// "16th key into the name box" -> "16thKeyIntoTheNameBox": words capitalised and joined, every
// character that may not stand in a test name left out.
inline std::string caseName(std::string_view what) {
  std::string name;
  bool wordStart = true;
  for (char c : what) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    wordStart = false;
  }
  return name;
}

}  // namespace testing_support
