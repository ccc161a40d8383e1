/*
 * Turns the compile-time field tables of the data library into lists that can be walked at run
 * time. Each field is first stored with its accessors and headers, then expanded into one column
 * per element. The lists are built on first use and kept until the program ends, which matters
 * because columns point into the field lists.
 */
#include "columns.h"

#include <type_traits>

#include "data/fields.h"

namespace ob {

using data::FormationRecord;
using data::UnitRecord;
using data::WeaponRecord;

namespace {

// Which fields hold a code of a table; every other field reads as a plain number.
Kind kindOf(std::string_view name, data::Stored stored) {
  // How a field is stored is tested before its name, so armour is recognised whatever the field is
  // called.
  if (stored == data::Stored::ScaledArmor) return Kind::ArmorVsAp;
  if (stored == data::Stored::HeatArmor) return Kind::ArmorVsHeat;
  if (name == "UnitClass") return Kind::UnitClass;
  if (name == "Nationality") return Kind::Nationality;
  if (name == "AvailableDate" || name == "UnavailableDate") return Kind::Date;
  if (name == "FormationType") return Kind::FormationType;
  return Kind::Number;
}

template <class Record, class Table>
std::vector<Field<Record>> fieldsOf(const Table& table) {
  std::vector<Field<Record>> out;
  // Each field has its own type F, so its static functions are wrapped in lambdas that capture
  // nothing, letting fields of different types share one Field<Record>.
  data::forEachField(table, [&]<class F>(const F& f) {
    const auto offset = [](int s, int e) { return F::offset(s, e); };
    std::vector<std::string> headers;
    for (int e = 1; e <= F::count; ++e) headers.push_back(data::columnName(f, e));
    // The choice is made at compile time, so F::at is not instantiated for a name. A name counts
    // as a single element with a null accessor, which callers must test for before asking for a
    // value.
    if constexpr (data::kIsNameField<F>) {
      out.push_back({f.name, Kind::Name, 1, nullptr, offset, std::move(headers)});
    } else {
      out.push_back({f.name, kindOf(f.name, F::stored), F::count,
                     [](Record& r, int e) { return &F::at(r, e); }, offset, std::move(headers)});
    }
  });
  return out;
}

// Each column keeps the address of its field, so the vector passed in must outlive the result and
// must not be changed afterwards. A field with a count of 4 gives four columns, with e from 1 to 4
// and headers taken from index 0 to 3.
template <class Record>
std::vector<Column<Record>> expand(const std::vector<Field<Record>>& fields) {
  std::vector<Column<Record>> out;
  for (const Field<Record>& f : fields) {
    for (int e = 1; e <= f.count; ++e) {
      out.push_back({f.headers[static_cast<std::size_t>(e - 1)], &f, e});
    }
  }
  return out;
}

}  // namespace

const std::vector<Field<UnitRecord>>& unitFields() {
  static const auto fields = fieldsOf<UnitRecord>(data::kUnitFields);
  return fields;
}

const std::vector<Field<WeaponRecord>>& weaponFields() {
  static const auto fields = fieldsOf<WeaponRecord>(data::kWeaponFields);
  return fields;
}

const std::vector<Field<FormationRecord>>& formationFields() {
  static const auto fields = fieldsOf<FormationRecord>(data::kFormationFields);
  return fields;
}

template <>
const std::vector<Column<UnitRecord>>& columns<UnitRecord>() {
  // Calling unitFields() here builds the field list first, and its static storage keeps the column
  // pointers valid.
  static const auto list = expand(unitFields());
  return list;
}
template <>
const std::vector<Column<WeaponRecord>>& columns<WeaponRecord>() {
  static const auto list = expand(weaponFields());
  return list;
}
template <>
const std::vector<Column<FormationRecord>>& columns<FormationRecord>() {
  static const auto list = expand(formationFields());
  return list;
}

}  // namespace ob
