#pragma once
// Whether an OB file, or a set, is sound: the findings of each kind, each with a short code.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ob {

enum class Severity { Error, Warning };

// One kind of finding; `code` is what --ignore takes.
struct CheckKind {
  const char* code;  // "W002"
  Severity severity;
  const char* summary;  // "a unit carries a blank weapon slot"
};

// Every kind, in code order.
const std::vector<CheckKind>& checkKinds();

struct Finding {
  const CheckKind* kind;
  std::string file;    // as the user named it, or the set's directory joined with the name
  std::string record;  // "unit"; empty for a finding about a whole file
  int slot = 0;
  std::string name;   // the record's name as its cell
  std::string field;  // "Weapon2"
  std::string value;  // the value as its cell
  std::string why;    // "is a blank weapon slot"
};

// FILE: unit 14 "Pz IVH" Weapon2: 37 is a blank weapon slot
std::string findingLine(const Finding& f);

// The findings of the files (an OB file, or a directory holding the five), errors first,
// then warnings, each kind together, leaving out the codes in `ignore`. Throws
// data::ObFileError for a file that cannot be read.
std::vector<Finding> checkPaths(const std::vector<std::filesystem::path>& paths,
                                const std::set<std::string>& ignore);

}  // namespace ob
