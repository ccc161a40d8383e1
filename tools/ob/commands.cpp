#include "commands.h"

#include <string>

#include "byte_map.h"
#include "changes.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/save.h"
#include "dump.h"
#include "export.h"
#include "file_bytes.h"
#include "import.h"

namespace ob {

namespace fs = std::filesystem;

namespace {

void complain(std::ostream& err, const std::string& what) {
  err << "varnek-ob: " << what << "\n";
}

std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int runDump(const fs::path& file, std::ostream& out, std::ostream& err) {
  try {
    if (!dumpFile(file, out)) {
      complain(err, "standard output: the dump could not be written whole");
      return kFailure;
    }
  } catch (const data::ObFileError& e) {
    complain(err, e.what());
    return kFailure;
  }
  return kSuccess;
}

int runExport(const fs::path& obFile, const fs::path& directory, std::ostream& out,
              std::ostream& err) {
  try {
    const data::Tables tables = data::decodeObFile(readObBytes(obFile));
    writeCsvFiles(tables, directory);
  } catch (const data::ObFileError& e) {
    complain(err, e.what());
    return kFailure;
  }
  out << "wrote units.csv, weapons.csv and formations.csv into " << directory.string() << "\n";
  return kSuccess;
}

int runImport(const fs::path& directory, const fs::path& obFile, bool dryRun, std::ostream& out,
              std::ostream& err) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = readObBytes(obFile);
  } catch (const data::ObFileError& e) {
    complain(err, e.what());
    complain(err, "nothing was written");
    return kFailure;
  }
  const data::Tables loaded = data::decodeObFile(bytes);
  const CsvImport csv = importCsvFiles(loaded, directory);
  if (!csv.errors.empty()) {
    for (const std::string& e : csv.errors.shown()) err << e << "\n";
    std::string total = count(csv.errors.count(), "error", "errors");
    if (csv.errors.count() > csv.errors.shown().size()) {
      total += ", the first " + std::to_string(csv.errors.shown().size()) + " shown";
    }
    complain(err, total + "; nothing was written");
    return kFailure;
  }

  const std::vector<FieldChange> changes = compareTables(loaded, csv.tables);
  for (const FieldChange& c : changes) out << changeLine(c) << "\n";
  const std::string fields = count(changes.size(), "field", "fields");
  if (dryRun) {
    out << fields << " would change; nothing was written (dry run)\n";
    return kSuccess;
  }
  if (changes.empty()) {
    out << "no field changes; nothing was written\n";
    return kSuccess;
  }
  data::Tables toSave = keepingFileBytes(csv.tables, loaded, bytes);
  const fs::path parent = obFile.has_parent_path() ? obFile.parent_path() : fs::path(".");
  const data::SaveResult saved = data::saveObFiles(toSave, parent, obFile.filename().string());
  if (!saved) {
    complain(err, saved.error);
    return kFailure;
  }
  out << fields << " changed; saved\n";
  return kSuccess;
}

int runDiff(const fs::path& a, const fs::path& b, bool csv, std::ostream& out, std::ostream& err) {
  std::vector<std::uint8_t> bytesA, bytesB;
  try {
    bytesA = readObBytes(a);
    bytesB = readObBytes(b);
  } catch (const data::ObFileError& e) {
    complain(err, e.what());
    return kTrouble;
  }
  const std::vector<FieldChange> changes =
      compareTables(data::decodeObFile(bytesA), data::decodeObFile(bytesB));
  const std::vector<ByteRange> ranges = unexplainedBytes(bytesA, bytesB, changes);
  std::string text;
  if (csv) {
    appendChangeCsvHeader(text);
    for (const FieldChange& c : changes) appendChangeCsv(text, c);
    for (const ByteRange& r : ranges) appendRangeCsv(text, r);
  } else {
    for (const FieldChange& c : changes) text += changeLine(c) + "\n";
    for (const ByteRange& r : ranges) text += rangeLine(r) + "\n";
  }
  out << text;
  return changes.empty() && ranges.empty() ? kSuccess : kFailure;
}

}  // namespace ob
