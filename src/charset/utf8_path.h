#pragma once
// Names are UTF-8 inside the program. A path made from a std::string takes its bytes in the
// system's narrow encoding, which on Windows is not UTF-8: names cross into and out of paths
// here, as UTF-8 on every system.

#include <filesystem>
#include <string>
#include <string_view>

namespace charset {

inline std::filesystem::path utf8Path(std::string_view name) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

inline std::string utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace charset
