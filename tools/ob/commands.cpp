/*
 * Carries out dump, export and import on an OB file and turns each outcome into an exit status.
 * Import is the longest path: it reads and decodes the file, applies the CSV cells, compares the
 * two sets of tables, and makes file images of the changes, which go to disk in a single save
 * call. CSV errors, a dry run and an empty list of changes all return before that call. An
 * ObFileError caught here becomes a message on err and kFailure.
 */
#include "commands.h"

#include <string>

#include "byte_map.h"
#include "changes.h"
#include "charset/utf8_path.h"
#include "columns.h"
#include "data/load.h"
#include "data/ob_names.h"
#include "data/save.h"
#include "data/save_image.h"
#include "dump.h"
#include "export.h"
#include "field_writes.h"
#include "file_bytes.h"
#include "import.h"

namespace ob {

namespace fs = std::filesystem;

namespace {

void complain(std::ostream& err, const std::string& what) {
  err << "varnek-ob: " << what << "\n";
}

// The singular is for exactly 1, so zero reads "0 fields".
std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int runDump(const fs::path& file, std::ostream& out, std::ostream& err) {
  try {
    // A false result means the output failed; trouble with the OB file arrives as an exception
    // instead.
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

int runExport(const fs::path& obFile, const fs::path& directory, bool force, std::ostream& out,
              std::ostream& err) {
  try {
    const data::Tables tables = data::decodeObFile(readObBytes(obFile));
    if (!force) {
      // Edited CSV files are a user's work: none is replaced without being asked for.
      bool refused = false;
      // The return inside the lambda only moves on to the next record, so every CSV file in the
      // way is named before the export is refused.
      forEachRecord([&]<class Record>(Record*) {
        const fs::path csv = directory / TableTraits<Record>::kFile;
        std::error_code ec;
        // symlink_status does not follow links, so even a dangling link counts as present. A
        // lookup that fails for another reason, such as missing permission, is not not_found
        // either and also refuses.
        if (fs::symlink_status(csv, ec).type() == fs::file_type::not_found) return;
        complain(err, charset::utf8Name(csv) + ": is there already; --force replaces it");
        refused = true;
      });
      if (refused) {
        complain(err, "nothing was written");
        return kFailure;
      }
    }
    writeCsvFiles(tables, directory);
  } catch (const data::ObFileError& e) {
    complain(err, e.what());
    return kFailure;
  }
  out << "wrote units.csv, weapons.csv and formations.csv into " << charset::utf8Name(directory)
      << "\n";
  return kSuccess;
}

int runImport(const fs::path& directory, const fs::path& obFile, bool dryRun, std::ostream& out,
              std::ostream& err) {
  // A bare file name has an empty parent path; "." stands in for it, as the calls below take
  // directory and name separately.
  const fs::path parent = obFile.has_parent_path() ? obFile.parent_path() : fs::path(".");
  const std::string name = charset::utf8Name(obFile.filename());
  // Comes before the read, so that the bytes and tables used below are those it leaves behind.
  finishCutOffSave(parent, name);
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
    // With 300 errors and 100 of them kept, the total reads "300 errors, the first 100 shown".
    if (csv.errors.count() > csv.errors.shown().size()) {
      total += ", the first " + std::to_string(csv.errors.shown().size()) + " shown";
    }
    complain(err, total + "; nothing was written");
    return kFailure;
  }

  const std::vector<FieldChange> changes = compareTables(loaded, csv.tables);
  for (const FieldChange& c : changes) out << changeLine(c) << "\n";
  const std::string fields = count(changes.size(), "field", "fields");
  // Tested before the empty case, so a dry run without changes reports "0 fields would change".
  if (dryRun) {
    out << fields << " would change; nothing was written (dry run)\n";
    return kSuccess;
  }
  if (changes.empty()) {
    out << "no field changes; nothing was written\n";
    return kSuccess;
  }
  const data::Tables toSave = keepingFileBytes(csv.tables, loaded, bytes);
  // The given file comes first, then the set's names; a file that bears one of those names is
  // listed twice.
  std::vector<std::string> names{name};
  for (std::string_view n : data::kObFileNames) names.emplace_back(n);
  SetWrites writes;
  try {
    writes = fieldWrites(changes, loaded, toSave, data::readSavedFiles(parent, name, names));
  } catch (const data::ObFileError& e) {
    complain(err, e.what());
    complain(err, "nothing was written");
    return kFailure;
  }
  // fieldWrites can also fail without throwing, through this text; both ways out come before the
  // save.
  if (!writes.error.empty()) {
    complain(err, writes.error + "; nothing was written");
    return kFailure;
  }
  const data::SaveResult saved =
      data::saveObFileImages(parent, name, writes.images, &writes.expected);
  if (!saved) {
    complain(err, saved.failure().text());
    return kFailure;
  }
  if (writes.weaponSectionsDiffer) {
    out << "the five weapon sections differ; each file got only the changed weapon fields:\n";
    for (const FileWrites& f : writes.perFile) {
      for (const FieldChange& c : f.changes) out << f.name << ": " << changeLine(c) << "\n";
      if (f.changes.empty()) out << f.name << ": no weapon field changed\n";
    }
  }
  // Counts the changes against the given file, not the writes made to each file of the set.
  out << fields << " changed; saved\n";
  return kSuccess;
}

}  // namespace ob
