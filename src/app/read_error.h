#pragma once
// What the user is told when an OB file cannot be read or saved.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/ob_names.h"
#include "data/save.h"

namespace app {

// The longest path a message shows; a longer one is shortened in the middle so that the
// reason after it always fits in the box.
inline constexpr std::size_t kMessagePathLimit = 60;
std::string pathForMessage(std::string_view path, std::size_t limit = kMessagePathLimit);

// One line for the "FILE READ ERROR!" box, naming the file by its name alone:
// "OBPZ is too short to be an OB file." or "OBPZ cannot be read: Permission denied."
std::string readErrorMessage(const data::Error& error);
std::string readErrorMessage(const data::ObFileError& error);

// One line for the "FILE WRITE ERROR!" box: "OBJA is not a regular file." for what the save
// found, "<path>: <reason>" for what the system refused.
std::string saveErrorMessage(const data::Error& error);

}  // namespace app
