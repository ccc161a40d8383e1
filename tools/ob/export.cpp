/*
 * Builds the CSV text of each table in memory and puts it in place of the old file. writeCsvFiles
 * makes the directory, then for each record type has tableCsv finish the whole text before
 * replaceFile touches the disk. The files are replaced one after another, so a failure leaves
 * those already done in their new state.
 */
#include "export.h"

#include <random>
#include <span>

#include "cell_text.h"
#include "charset/utf8_path.h"
#include "columns.h"
#include "csv_text.h"
#include "data/ob_names.h"
#include "data/posix_file.h"
#include "data/system_files.h"

namespace ob {

namespace fs = std::filesystem;

template <class Record>
std::string tableCsv(const data::Tables& tables) {
  using T = TableTraits<Record>;
  const auto& cols = columns<Record>();
  std::string out;
  std::vector<std::string> cells;
  cells.reserve(cols.size() + 1);
  cells.push_back("Slot");
  for (const Column<Record>& c : cols) cells.push_back(c.header);
  appendCsvRow(out, cells);
  for (int s = 1; s <= T::kSlots; ++s) {
    const Record& r = T::of(tables)[s];
    cells.clear();
    cells.push_back(std::to_string(s));
    for (const Column<Record>& c : cols) {
      cells.push_back(c.isName() ? nameCell(r.Name) : valueCell(c.field->kind, c.value(r)));
    }
    appendCsvRow(out, cells);
  }
  return out;
}

// The header only declares the template, so a further record type needs its own line here to link.
template std::string tableCsv<data::UnitRecord>(const data::Tables&);
template std::string tableCsv<data::WeaponRecord>(const data::Tables&);
template std::string tableCsv<data::FormationRecord>(const data::Tables&);

namespace {

// A file beside `file` that nothing else uses; created with the usual mode, as the umask says.
std::pair<data::UniqueFd, fs::path> createTemporary(const fs::path& file) {
  std::random_device random;
  for (int attempt = 0;; ++attempt) {
    // The temporary sits in the target's own directory, so that the rename stays within one file
    // system.
    const fs::path temp =
        file.parent_path() / charset::utf8Path("." + charset::utf8Name(file.filename()) +
                                               ".varnek-" + std::to_string(random()));
    data::Result<data::UniqueFd> created = data::sys::createNew(temp, 0666);
    if (created) return {std::move(created.value()), temp};
    // Only a name already taken is worth another random number; any other error ends the loop at
    // once, and so does the 102nd taken name.
    if (created.error().kind != data::ErrorKind::Exists || attempt > 100) {
      throw data::ObFileError(created.error().about(file));
    }
  }
}

void replaceFile(const fs::path& file, const std::string& text) {
  auto [fd, temp] = createTemporary(file);
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  data::Status done = data::writeAll(fd.get(), bytes);
  // Each step runs only if the one before succeeded. Closing comes before the rename, so that an
  // error reported at close still leaves the old file in place.
  if (done) done = fd.close();
  if (done) done = data::sys::replaceFile(temp, file);
  if (!done) {
    static_cast<void>(data::sys::removeFile(temp));  // the failure above is the one to tell
    throw data::ObFileError(done.error().about(file));
  }
}

}  // namespace

void writeCsvFiles(const data::Tables& tables, const fs::path& directory) {
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) throw data::ObFileError(data::systemError(ec, directory));
  forEachRecord([&]<class Record>(Record*) {
    replaceFile(directory / TableTraits<Record>::kFile, tableCsv<Record>(tables));
  });
}

}  // namespace ob
