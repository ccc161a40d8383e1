#pragma once
// What the user is told when an OB file cannot be read, and the check made before loading it.

#include <filesystem>
#include <optional>
#include <string>

#include "data/ob_names.h"

namespace app {

// One line for the "FILE READ ERROR!" box, naming the file by its name alone:
// "OBPZ is too short to be an OB file." or "OBPZ cannot be read: Permission denied."
std::string readErrorMessage(const data::ObFileError& error);

// Reads `file` as the load will; the error when that would fail, nullopt when it would not.
std::optional<data::ObFileError> checkObFile(const std::filesystem::path& file);

}  // namespace app
