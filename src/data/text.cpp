/*
 * Trims, pads and reads numbers out of short texts; the trims return views into the caller's
 * characters, so those must outlive the result.
 */
#include "data/text.h"

#include <climits>

namespace data {

std::string_view trimLeft(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view trimRight(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trim(std::string_view text) {
  return trimRight(trimLeft(text));
}

std::string padTo15(std::string_view text) {
  std::string out(text.substr(0, 15));
  out.resize(15, ' ');
  return out;
}

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

void addDigit(int& value, char c) {
  const int digit = c - '0';
  // Tested before multiplying, so the int never overflows: after 214748364 a 7 gives 2147483647,
  // while an 8 finds the limit at 214748363 and saturates. Further digits then leave INT_MAX as it
  // is.
  value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
}
}  // namespace

int leadingNumber(std::string_view text) {
  int value = 0;
  for (char c : trimLeft(text)) {
    if (!isDigit(c)) break;
    addDigit(value, c);
  }
  return value;
}

int digitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    // Blanks inside the number are skipped too: "1 2" gives 12 here but 1 from leadingNumber.
    if (c == ' ' || c == '\0') continue;
    if (!isDigit(c)) break;
    addDigit(value, c);
  }
  return value;
}

std::string decimal(int value) {
  return std::to_string(value);
}

}  // namespace data
