// varnek-ob check: the findings of files and sets as lines or as a CSV table.

#include "charset/utf8_path.h"
#include "check.h"
#include "commands.h"
#include "csv_text.h"
#include "data/ob_names.h"

namespace ob {

namespace fs = std::filesystem;

// The report is built whole in text and written once at the end, so an unknown code or an
// unreadable file returns kTrouble with nothing on out. Errors make the result kFailure; warnings
// alone still give kSuccess.
int runCheck(const std::vector<std::string>& paths, const std::vector<std::string>& ignore,
             bool csv, std::ostream& out, std::ostream& err) {
  std::set<std::string> ignored;
  for (const std::string& code : ignore) {
    bool known = false;
    for (const CheckKind& k : checkKinds()) known = known || code == k.code;
    if (!known) {
      // The upper bound comes from the last kind in the list: substr(1) drops its letter, so
      // "W010" prints as "W" followed by "010".
      err << "varnek-ob: '" << code << "' is not a check code (W001 to W"
          << std::string(checkKinds().back().code).substr(1) << ")\n";
      return kTrouble;
    }
    ignored.insert(code);
  }
  std::vector<Finding> findings;
  try {
    std::vector<fs::path> files;
    for (const std::string& path : paths) files.push_back(charset::utf8Path(path));
    findings = checkPaths(files, ignored);
  } catch (const data::ObFileError& e) {
    err << "varnek-ob: " << e.what() << "\n";
    return kTrouble;
  }
  std::string text;
  std::size_t errors = 0;
  if (csv) {
    appendCsvRow(
        text, {"File", "Code", "Severity", "Record", "Slot", "Name", "Field", "Value", "Finding"});
  }
  // A heading is printed whenever the kind changes. This relies on checkPaths returning each kind
  // together; in another order headings would repeat. Comparing pointers is enough because
  // findings point into the one list of kinds.
  const CheckKind* group = nullptr;
  for (const Finding& f : findings) {
    const bool error = f.kind->severity == Severity::Error;
    errors += error ? 1 : 0;
    if (csv) {
      appendCsvRow(
          text, {f.file, f.kind->code, error ? "error" : "warning", f.record,
                 f.record.empty() ? "" : std::to_string(f.slot), f.name, f.field, f.value, f.why});
      continue;
    }
    if (f.kind != group) {
      group = f.kind;
      text +=
          std::string(f.kind->code) + (error ? " error: " : " warning: ") + f.kind->summary + "\n";
    }
    text += findingLine(f) + "\n";
  }
  if (!csv) {
    // Severity has two values, so whatever is not an error is a warning.
    const std::size_t warnings = findings.size() - errors;
    text += std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
            std::to_string(warnings) + (warnings == 1 ? " warning\n" : " warnings\n");
  }
  out << text;
  return errors == 0 ? kSuccess : kFailure;
}

}  // namespace ob
