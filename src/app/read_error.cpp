#include "app/read_error.h"

#include "data/load.h"

namespace app {

std::string readErrorMessage(const data::ObFileError& error) {
  std::string name = error.path().filename().string();
  if (name.empty()) name = error.path().string();
  std::string reason = error.reason();
  // The data layer phrases its own findings as a predicate ("is too short ..."); its detail
  // in parentheses is for logs, not for a one-line box.
  if (reason.rfind("is ", 0) == 0) {
    if (const auto paren = reason.find(" ("); paren != std::string::npos) reason.resize(paren);
    return name + " " + reason + ".";
  }
  return name + " cannot be read: " + reason + ".";
}

std::optional<data::ObFileError> checkObFile(const std::filesystem::path& file) {
  try {
    (void)data::loadObFile(file);
  } catch (const data::ObFileError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace app
