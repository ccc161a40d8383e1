// The drives of a Windows machine: its drive letters, as roots ("C:/").

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "forms/file_system.h"

namespace forms {

namespace {

std::wstring wideRoot(const std::string& drive) {
  // A drive here is "X:/", always ASCII.
  std::wstring root(drive.begin(), drive.end());
  for (wchar_t& c : root) {
    if (c == L'/') c = L'\\';
  }
  return root;
}

std::string utf8Of(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return {};
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

}  // namespace

std::vector<std::string> drives() {
  // A drive without a medium (an empty card reader or optical drive) then fails at once with
  // its reason, instead of the system stopping the program with a dialog of its own.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  std::vector<std::string> found;
  // "A:\", "C:\", ... each ended by a zero, the list by a second one.
  wchar_t list[26 * 4 + 1] = {};
  const DWORD length = GetLogicalDriveStringsW(static_cast<DWORD>(std::size(list) - 1), list);
  if (length > 0 && length < std::size(list)) {
    for (const wchar_t* root = list; *root != L'\0'; root += wcslen(root) + 1) {
      const wchar_t letter = root[0];
      if (root[1] == L':' &&
          ((letter >= L'A' && letter <= L'Z') || (letter >= L'a' && letter <= L'z')))
        found.push_back(std::string(1, static_cast<char>(letter & ~0x20)) + ":/");
    }
  }
  if (found.empty()) found.push_back("C:/");
  return found;
}

std::string driveTitle(const std::string& drive) {
  std::string title = drive.substr(0, 2);
  const std::wstring root = wideRoot(drive);
  // A network drive may take long to answer; its letter is enough.
  if (GetDriveTypeW(root.c_str()) == DRIVE_REMOTE) return title;
  wchar_t label[MAX_PATH + 1] = {};
  if (GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr,
                            0) &&
      label[0] != L'\0') {
    title += " [" + utf8Of(label) + "]";
  }
  return title;
}

}  // namespace forms
