/*
 * Brings paths into one text form and lists, compares and matches names in it. normalDirectory
 * gives an absolute path with no trailing slash except on a root, and ancestors and driveOf pass
 * their argument through it before they cut or compare. listSubdirectories and listFiles share
 * listEntries, which leaves out names that start with a dot, sorts with nameLess and reports an
 * unreadable directory as FileSystemError.
 */
#include "forms/file_system.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace forms {

namespace fs = std::filesystem;

namespace {

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchPart(std::string_view name, std::string_view pat) {
  while (!pat.empty()) {
    char p = pat.front();
    if (p == '*') {
      pat.remove_prefix(1);
      // Tries the rest of the pattern on each shorter tail of the name, the empty one included:
      // for "abc" and "a*c", the tail "bc" fails against "c" and the tail "c" matches.
      for (std::size_t skip = 0; skip <= name.size(); ++skip) {
        if (matchPart(name.substr(skip), pat)) return true;
      }
      return false;
    }
    if (p == '?') {
      if (!name.empty()) name.remove_prefix(1);  // past the end it matches nothing
    } else {
      if (name.empty() || lower(name.front()) != lower(p)) return false;
      name.remove_prefix(1);
    }
    pat.remove_prefix(1);
  }
  return name.empty();
}

// Matches the parts before and after the last dot separately, as DOS does. A name without a dot
// has an empty extension, so "*.*" matches "README", while "*" alone refuses "list.h" because its
// own extension is empty.
bool matchOne(std::string_view name, std::string_view pattern) {
  auto split = [](std::string_view s) {
    auto dot = s.rfind('.');
    if (dot == std::string_view::npos) return std::pair{s, std::string_view{}};
    return std::pair{s.substr(0, dot), s.substr(dot + 1)};
  };
  auto [base, ext] = split(name);
  auto [patBase, patExt] = split(pattern);
  return matchPart(base, patBase) && matchPart(ext, patExt);
}

// The root of an absolute path as this system writes it: "/" or a drive's "C:/".
std::string rootOf(const std::string& path) {
  const std::string root = textFromPath(pathFromText(path).root_path());
  return root.empty() ? "/" : root;
}

bool hidden(const std::string& name) {
  return !name.empty() && name[0] == '.';
}

template <class Keep>
std::vector<std::string> listEntries(const std::string& directory, Keep keep) {
  std::error_code ec;
  fs::directory_iterator it(pathFromText(directory), ec);
  if (ec) throw FileSystemError(directory, ec.message());
  std::vector<std::string> names;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) throw FileSystemError(directory, ec.message());
    std::string name = textFromPath(it->path().filename());
    if (hidden(name)) continue;
    std::error_code entryError;  // an entry that vanished or cannot be looked at is left out
    if (keep(*it, name, entryError) && !entryError) names.push_back(std::move(name));
  }
  // An error while advancing makes the iterator equal to the end, so the loop stops as if it were
  // done; this check turns a half-read directory into an exception instead of a short list.
  if (ec) throw FileSystemError(directory, ec.message());
  std::sort(names.begin(), names.end(), nameLess);
  return names;
}

}  // namespace

fs::path pathFromText(const std::string& text) {
  // A Windows path from a plain string would read it in a code page of the C runtime's.
#ifdef _WIN32
  return fs::path(std::u8string(text.begin(), text.end()));
#else
  return fs::path(text);
#endif
}

std::string textFromPath(const fs::path& path) {
#ifdef _WIN32
  // The generic form has "/" between the parts, which the slash tests on path texts in this code
  // rely on.
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

std::string shownPath(std::string text) {
  if constexpr (fs::path::preferred_separator != '/') {
    std::replace(text.begin(), text.end(), '/', static_cast<char>(fs::path::preferred_separator));
  }
  return text;
}

std::string shownPath(const fs::path& path) {
  return shownPath(textFromPath(path));
}

// The base is initialised before the members, so the message is built from p and r before they are
// moved away.
FileSystemError::FileSystemError(std::string p, std::string r)
    : std::runtime_error(shownPath(p) + ": " + r), path(std::move(p)), reason(std::move(r)) {}

bool isUnder(const std::string& path, const std::string& root) {
  // A root ("/", "C:/") holds every path that starts with it.
  if (!root.empty() && root.back() == '/') return path.starts_with(root);
  // The slash test keeps "/home2" from counting as a path under "/home".
  return path == root || (path.starts_with(root) && path[root.size()] == '/');
}

std::string driveOf(const std::string& directory, const std::vector<std::string>& drives) {
  std::string best = "/";
  const std::string dir = normalDirectory(directory);
  for (const std::string& d : drives) {
    // The longest matching mount point wins: "/home/docs" lies under both "/" and "/home" and
    // belongs to "/home". With no match the answer stays "/".
    if (isUnder(dir, d) && d.size() > best.size()) best = d;
  }
  return best;
}

// Tries the patterns between semicolons in turn: for "*.cpp; *.h", the name "list.h" fails the
// first and matches the second. Blanks around a pattern are dropped, and an empty one matches
// nothing.
bool matchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) pattern = "*.*";
  while (true) {
    auto semi = pattern.find(';');
    std::string_view one = pattern.substr(0, semi);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (!one.empty() && matchOne(name, one)) return true;
    if (semi == std::string_view::npos) return false;
    pattern.remove_prefix(semi + 1);
  }
}

std::string normalDirectory(const std::string& path) {
  std::error_code ec;
  fs::path p = path.empty() ? fs::current_path(ec) : pathFromText(path);
  if (p.is_relative()) p = fs::absolute(p, ec);
  // Works on the text alone, so ".." removes the part before it without following links:
  // "/usr/lib/../" becomes "/usr/", and the loop below then takes off the last slash.
  std::string s = textFromPath(p.lexically_normal());
  if (s.empty()) return "/";
  const std::size_t rootLength = rootOf(s).size();
  while (s.size() > rootLength && s.back() == '/') s.pop_back();
  return s;
}

std::vector<std::string> ancestors(const std::string& directory) {
  const std::string dir = normalDirectory(directory);
  const std::string root = rootOf(dir);
  std::vector<std::string> out{root};
  // The search starts behind the root, whose own slash must not yield an entry: "/usr/lib" gives
  // "/", "/usr" and, when no slash is left, "/usr/lib" itself.
  for (std::size_t slash = dir.find('/', root.size());; slash = dir.find('/', slash + 1)) {
    if (slash == std::string::npos) {
      if (dir != root) out.push_back(dir);
      return out;
    }
    out.push_back(dir.substr(0, slash));
  }
}

std::string joinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

void checkReadable(const std::string& directory) {
  std::error_code ec;
  // Opening the directory is the whole test; no names are collected.
  fs::directory_iterator it(pathFromText(directory), ec);
  if (ec) throw FileSystemError(directory, ec.message());
}

std::vector<std::string> listSubdirectories(const std::string& directory) {
  // The test follows symbolic links, so a link to a directory is listed too.
  return listEntries(directory, [](const fs::directory_entry& e, const std::string&,
                                   std::error_code& ec) { return e.is_directory(ec); });
}

std::vector<std::string> listFiles(const std::string& directory, std::string_view pattern) {
  return listEntries(directory, [pattern](const fs::directory_entry& e, const std::string& name,
                                          std::error_code& ec) {
    // The name is tested first, so the type of an entry that does not match is not asked for.
    return matchesPattern(name, pattern) && e.is_regular_file(ec);
  });
}

bool nameLess(const std::string& a, const std::string& b) {
  // Unsigned, so that the bytes of non-ASCII UTF-8 letters sort after ASCII ones.
  auto la = [](char c) { return static_cast<unsigned char>(lower(c)); };
  bool less = false, decided = false;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()) && !decided; ++i) {
    if (la(a[i]) != la(b[i])) {
      less = la(a[i]) < la(b[i]);
      decided = true;
    }
  }
  if (!decided) {
    if (a.size() != b.size()) return a.size() < b.size();
    // Names that differ only in case still need a fixed order: "Readme" comes before "readme" by
    // byte value.
    return a < b;
  }
  return less;
}

}  // namespace forms
