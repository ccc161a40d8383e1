// varnek-ob diff: two OB files, or two sets, field by field for review.

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "changes.h"
#include "columns.h"
#include "commands.h"
#include "csv_text.h"
#include "data/decode.h"
#include "data/layout.h"
#include "data/ob_names.h"
#include "file_bytes.h"

namespace ob {

namespace fs = std::filesystem;

namespace {

struct FileDiff {
  std::vector<FieldChange> changes;
  std::vector<ByteRange> ranges;
  bool empty() const { return changes.empty() && ranges.empty(); }
};

FileDiff diffOf(const data::ReadBuffer& a, const data::ReadBuffer& b) {
  // Alike files, the common case of a review, need no decoding and no labels.
  if (a == b) return {};
  FileDiff d;
  d.changes = compareTables(data::decodeObFile(a), data::decodeObFile(b));
  d.ranges = unexplainedBytes(a, b, d.changes);
  return d;
}

bool inWeaponSection(const ByteRange& r) {
  return r.kind != ByteRange::Kind::OnlyInA && r.kind != ByteRange::Kind::OnlyInB &&
         r.last < kWeaponSectionEnd;
}

bool isWeapon(const FieldChange& c) {
  return std::strcmp(c.record, "weapon") == 0;
}

// Prints the differences of files, each under its label ("" for a single file): the changed
// fields, one summary of the bytes that changed no value, then the other bytes.
class Report {
 public:
  Report(bool csv, bool listBytes, bool labelled)
      : csv_(csv), listBytes_(listBytes), labelled_(labelled) {
    if (!csv_) return;
    std::vector<std::string> header = changeCsvHeader();
    if (labelled_) header.insert(header.begin(), "File");
    appendCsvRow(text_, header);
  }

  // `weapons`: whether this file's weapon changes and weapon-section bytes are shown.
  void add(const std::string& label, const FileDiff& d, bool weapons, bool others) {
    for (const FieldChange& c : d.changes) {
      if (isWeapon(c) ? !weapons : !others) continue;
      if (csv_) {
        row(text_, label, changeCsvCells(c));
      } else {
        line(text_, label, changeLine(c));
      }
    }
    for (const ByteRange& r : d.ranges) {
      if (inWeaponSection(r) ? !weapons : !others) continue;
      if (r.kind == ByteRange::Kind::SameValue && !listBytes_) {
        sameValue_.push_back(r);
        continue;
      }
      if (csv_) {
        row(bytes_, label, rangeCsvCells(r));
      } else {
        line(bytes_, label, rangeLine(r));
      }
    }
  }

  std::string finish() {
    const std::string summary = sameValueSummary(sameValue_);
    if (!summary.empty() && !csv_) text_ += summary + "\n";
    if (!summary.empty() && csv_) {
      std::size_t bytes = 0;
      for (const ByteRange& r : sameValue_) bytes += r.size();
      row(text_, "", {"bytes", "", "same value", std::to_string(bytes), "", ""});
    }
    return std::move(text_) + bytes_;
  }

 private:
  void line(std::string& to, const std::string& label, const std::string& text) const {
    if (labelled_) to += label + ": ";
    to += text + "\n";
  }
  void row(std::string& to, const std::string& label, std::vector<std::string> cells) const {
    if (labelled_) cells.insert(cells.begin(), label);
    appendCsvRow(to, cells);
  }

  bool csv_, listBytes_, labelled_;
  std::string text_;   // the changed fields, then the summary
  std::string bytes_;  // the byte ranges, after them
  std::vector<ByteRange> sameValue_;
};

bool sameWeaponSections(const std::vector<data::ReadBuffer>& set) {
  return std::all_of(set.begin(), set.end(), [&](const auto& file) {
    return std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(kWeaponSectionEnd),
                      set.front().begin());
  });
}

}  // namespace

int runDiff(const fs::path& a, const fs::path& b, const DiffOptions& options, std::ostream& out,
            std::ostream& err) {
  const fs::path operands[] = {a, b};
  if (const auto mixed = mixedOperands(operands)) {
    err << "varnek-ob: " << *mixed << "\n";
    return kTrouble;
  }
  std::error_code ec;
  const bool sets = fs::is_directory(a, ec);
  std::string text;
  bool alike = true;
  try {
    if (!sets) {
      const FileDiff d = diffOf(readObBuffer(a), readObBuffer(b));
      Report report(options.csv, options.bytes, false);
      report.add("", d, true, true);
      text = report.finish();
      alike = d.empty();
    } else {
      const auto setA = readObSet(a);
      const auto setB = readObSet(b);
      std::vector<FileDiff> diffs;
      for (std::size_t i = 0; i < setA.size(); ++i) diffs.push_back(diffOf(setA[i], setB[i]));
      // One weapon section in each set: its changes are the same in all five, shown once.
      const bool once = sameWeaponSections(setA) && sameWeaponSections(setB);
      Report report(options.csv, options.bytes, true);
      if (once) report.add("weapons of all five", diffs.front(), true, false);
      for (std::size_t i = 0; i < diffs.size(); ++i) {
        report.add(std::string(data::kObFileNames[i]), diffs[i], !once, true);
        alike = alike && diffs[i].empty();
      }
      text = report.finish();
    }
  } catch (const data::ObFileError& e) {
    err << "varnek-ob: " << e.what() << "\n";
    return kTrouble;
  }
  out << text;
  return alike ? kSuccess : kFailure;
}

}  // namespace ob
