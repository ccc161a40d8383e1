#include "app/read_error.h"

namespace app {

namespace {

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string nameForMessage(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  return pathForMessage(name.empty() ? path.string() : name);
}

// The data layer phrases its own findings as a predicate ("is too short ..."); its detail in
// parentheses is for logs, not for a one-line box. Empty when the reason is the system's.
std::string finding(const std::filesystem::path& path, std::string reason) {
  if (reason.rfind("is ", 0) != 0) return "";
  if (const auto paren = reason.find(" ("); paren != std::string::npos) reason.resize(paren);
  return nameForMessage(path) + " " + reason + ".";
}

}  // namespace

std::string pathForMessage(std::string_view path, std::size_t limit) {
  constexpr std::string_view kGap = "...";
  if (path.size() <= limit || limit <= kGap.size() + 2) return std::string(path);
  // The end (the file's own name) matters most; no character is cut in two.
  std::size_t head = (limit - kGap.size()) / 3;
  std::size_t tail = path.size() - (limit - kGap.size() - head);
  while (head > 0 && isContinuationByte(path[head])) --head;
  while (tail < path.size() && isContinuationByte(path[tail])) ++tail;
  return std::string(path.substr(0, head)) + std::string(kGap) + std::string(path.substr(tail));
}

std::string readErrorMessage(const data::ObFileError& error) {
  if (std::string found = finding(error.path(), error.reason()); !found.empty()) return found;
  return nameForMessage(error.path()) + " cannot be read: " + error.reason() + ".";
}

std::string saveErrorMessage(const data::SaveResult& result) {
  if (result.path.empty()) return result.reason;
  if (std::string found = finding(result.path, result.reason); !found.empty()) return found;
  return pathForMessage(result.path.string()) + ": " + result.reason;
}

}  // namespace app
