#include "app/read_error.h"

#include "forms/cp437.h"
#include "forms/file_system.h"

namespace app {

namespace {

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string nameForMessage(const std::filesystem::path& path) {
  const std::string name = forms::textFromPath(path.filename());
  return pathForMessage(name.empty() ? forms::shownPath(path) : name);
}

// A finding about the file is said of its name, without the particulars a log line gives
// ("OBPZ is too short to be an OB file.").
std::string findingMessage(const data::Error& error) {
  return nameForMessage(error.path) + " " + error.finding() + ".";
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

// The messages are built from the system's (UTF-8) paths and reasons; the boxes show code
// page 437.
std::string readErrorMessage(const data::Error& error) {
  if (data::isFinding(error.kind)) return forms::utf8ToCp437(findingMessage(error));
  return forms::utf8ToCp437(nameForMessage(error.path) + " cannot be read: " + error.reason() +
                            ".");
}

std::string readErrorMessage(const data::ObFileError& error) {
  return readErrorMessage(error.error());
}

std::string saveErrorMessage(const data::Error& error) {
  if (error.path.empty()) return forms::utf8ToCp437(error.reason());
  if (data::isFinding(error.kind)) return forms::utf8ToCp437(findingMessage(error));
  return forms::utf8ToCp437(pathForMessage(forms::shownPath(error.path)) + ": " + error.reason());
}

}  // namespace app
