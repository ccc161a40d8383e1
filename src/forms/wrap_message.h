#pragma once
// Word wrapping, the one rule for labels, message boxes and the plain terminal message.

#include <string>
#include <vector>

namespace forms {

// The lines of a message, wrapped at word boundaries to fit width cells; a word longer than a
// line is cut. A line end in the text always starts a new line.
std::vector<std::string> wrapMessage(const std::string& text, int width);

}  // namespace forms
