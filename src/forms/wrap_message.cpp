/*
 * Splits a message at its line ends and fills lines word by word up to width bytes; wrapMessage()
 * raises width to at least 1, without which the cutting loop in wrapLine() would never end.
 */
#include "forms/wrap_message.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace forms {

namespace {

// One line of the text, without line ends, wrapped onto lines.
void wrapLine(std::string_view text, int width, std::vector<std::string>& lines) {
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word(text.substr(i, end - i));
    i = end + 1;
    while (static_cast<int>(word.size()) > width) {  // a word longer than a line is cut
      // The line begun so far goes out first to keep the order. At width 4, "ab cdefghi" gives
      // "ab", "cdef" and "ghi", the rest staying open for more words.
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
      word.erase(0, static_cast<std::size_t>(width));
    }
    if (line.empty()) {
      line = word;
    } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(std::exchange(line, word));
    }
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> wrapMessage(const std::string& text, int width) {
  std::vector<std::string> lines;
  width = std::max(width, 1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end == start)
      lines.emplace_back();  // an empty line stays
    else
      wrapLine(std::string_view(text).substr(start, end - start), width, lines);
    // A final line end adds no empty line: "a\n" gives one line, "a\n\n" two.
    start = end + 1;
  }
  return lines;
}

}  // namespace forms
