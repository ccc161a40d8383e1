#pragma once
// A plain message in lines that fit the screen.

#include <string>
#include <vector>

namespace forms {

// The lines of a message, wrapped at word boundaries to fit width cells; a word longer than a
// line is cut.
std::vector<std::string> wrapMessage(const std::string& text, int width);

}  // namespace forms
