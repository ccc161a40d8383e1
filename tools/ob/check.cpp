#include "check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cell_text.h"
#include "charset/utf8_path.h"
#include "columns.h"
#include "data/codes.h"
#include "data/decode.h"
#include "data/layout.h"
#include "data/name.h"
#include "data/ob_names.h"
#include "file_bytes.h"

namespace ob {

namespace fs = std::filesystem;

namespace {

enum Code {
  kWeaponSections,
  kBlankWeapon,
  kAmmoWithoutWeapon,
  kEmptyMember,
  kForeignMember,
  kDatesOutOfOrder,
  kHeatBelowAp,
  kBytesAfterNameEnd,
  kNameTwice,
  kNoDateCode
};

const std::vector<CheckKind> kKinds{
    {"W001", Severity::Error, "the weapon sections of the five files differ"},
    {"W002", Severity::Error, "a unit's weapon names a blank or missing weapon slot"},
    {"W003", Severity::Warning, "ammunition is given for a weapon place without a weapon"},
    {"W004", Severity::Error, "a formation member names an empty or missing unit slot"},
    {"W005", Severity::Warning, "a formation member is a unit of another nationality"},
    {"W006", Severity::Error, "the available date is after the unavailable date"},
    {"W007", Severity::Warning, "HEAT armour is below the AP armour of its facing"},
    {"W008", Severity::Warning, "a name has bytes after its end, which a save blanks"},
    {"W009", Severity::Warning, "a name is given twice in one table (one nationality)"},
    {"W010", Severity::Warning, "a date is no date code"},
};

// One file as the checks see it. The five files of a set are checked in turn through one of
// these: each decode overwrites every field of its tables.
struct CheckedFile {
  std::string label;
  std::span<const std::uint8_t> bytes;
  // Its weapon section is byte for byte the first file's of its set (as in a set the editor
  // saved): that file's weapon findings stand for its own.
  bool weaponsAsFirst = false;
  data::Tables tables;
  // Whether each slot's name is blank, looked up once: most checks skip blank slots.
  std::array<bool, data::kUnitSlots + 1> blankUnit{};
  std::array<bool, data::kWeaponSlots + 1> blankWeapon{};
  std::array<bool, data::kFormationSlots + 1> blankFormation{};
};

// The blank flags of one table of a file.
template <class Record, class File>
auto& blanksOf(File& f) {
  if constexpr (std::is_same_v<Record, data::UnitRecord>) {
    return f.blankUnit;
  } else if constexpr (std::is_same_v<Record, data::WeaponRecord>) {
    return f.blankWeapon;
  } else {
    return f.blankFormation;
  }
}

// Where slot s's name entry begins.
template <class Record>
constexpr std::size_t nameEntry(int s) {
  if constexpr (std::is_same_v<Record, data::UnitRecord>) {
    return data::offset::unitName(s);
  } else if constexpr (std::is_same_v<Record, data::WeaponRecord>) {
    return data::offset::weaponName(s);
  } else {
    return data::offset::formationName(s);
  }
}

// How many bytes other than NUL follow the first NUL of a name entry. Each entry is read as 16
// bytes: the byte after the last entry of each table is still well inside the file.
static_assert(nameEntry<data::UnitRecord>(data::kUnitSlots) + 16 <= data::kObFileSize);
static_assert(nameEntry<data::WeaponRecord>(data::kWeaponSlots) + 16 <= data::kObFileSize);
static_assert(nameEntry<data::FormationRecord>(data::kFormationSlots) + 16 <= data::kObFileSize);
int bytesAfterEnd(const std::uint8_t* entry) {
  constexpr int kLength = data::Name::kLength;
#if defined(__SSE2__)
  // Some 700 entries a file: a mask of the entry's NULs from one compare, then of the bytes
  // after the first.
  constexpr unsigned kEntry = (1u << kLength) - 1;
  __m128i v;
  std::memcpy(&v, entry, sizeof v);
  const auto nul =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & kEntry;
  if (nul == 0) return 0;
  const unsigned after = ~nul & kEntry & ~((2u << std::countr_zero(nul)) - 1);
  return after == 0 ? 0 : std::popcount(after);
#else
  const std::uint8_t* const end = entry + kLength;
  const std::uint8_t* const nul = std::find(entry, end, 0);
  return static_cast<int>(std::count_if(nul, end, [](std::uint8_t b) { return b != 0; }));
#endif
}

// Where a name's search in the table of first slots begins. Decoded names are 15 bytes padded
// with blanks, so two are alike exactly when their bytes are.
template <std::size_t kPlaces>
std::size_t firstPlace(const data::Name& name, int nation) {
  static_assert(std::has_single_bit(kPlaces));
  std::uint64_t low = 0, high = 0;
  std::memcpy(&low, name.view().data(), 8);
  std::memcpy(&high, name.view().data() + 7, 8);
  const std::uint64_t mixed =
      (low ^ (high * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(nation)) *
      0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(kPlaces)));
}

class Checker {
 public:
  explicit Checker(std::vector<Finding>& out) : out_(out) {}

  template <class Record>
  void add(Code code, const std::string& file, int slot, const Record& r, std::string field,
           std::string value, std::string why) {
    out_.push_back({&kKinds[code], file, TableTraits<Record>::kRecord, slot, nameCell(r.Name),
                    std::move(field), std::move(value), std::move(why)});
  }

  void file(const CheckedFile& f) {
    const data::Tables& t = f.tables;
    const auto units = t.units.records();
    for (int s = 1; s <= data::kUnitSlots; ++s) {
      if (f.blankUnit[s]) continue;
      const data::UnitRecord& u = units[static_cast<std::size_t>(s - 1)];
      for (int j = 1; j <= 4; ++j) {
        const int w = u.weapon(j);
        const auto field = [j] { return "Weapon" + std::to_string(j); };
        if (w == 0) {
          for (const auto& [ammo, rounds] :
               {std::pair{"HeAmmo", u.heAmmo(j)}, std::pair{"ApAmmo", u.apAmmo(j)}}) {
            if (rounds != 0) {
              add(kAmmoWithoutWeapon, f.label, s, u, ammo + std::to_string(j),
                  std::to_string(rounds), "rounds for a place without a weapon");
            }
          }
        } else if (!t.weapons.isSlot(w)) {
          add(kBlankWeapon, f.label, s, u, field(), std::to_string(w), "is no weapon slot");
        } else if (f.blankWeapon[w]) {
          add(kBlankWeapon, f.label, s, u, field(), std::to_string(w), "is a blank weapon slot");
        }
      }
      dates(f, s, u);
      for (int facing = 1; facing <= data::kFacings; ++facing) {
        if (u.armorVsHeat(facing) >= u.armorVsAp(facing)) continue;
        add(kHeatBelowAp, f.label, s, u, "ArmorVsHeat" + std::to_string(facing),
            std::to_string(u.armorVsHeat(facing)),
            "is below ArmorVsAp" + std::to_string(facing) + " (" +
                std::to_string(u.armorVsAp(facing)) + ")");
      }
    }
    const auto formations = t.formations.records();
    for (int s = 1; s <= data::kFormationSlots; ++s) {
      if (f.blankFormation[s]) continue;
      const data::FormationRecord& g = formations[static_cast<std::size_t>(s - 1)];
      for (int m = 1; m <= 10; ++m) {
        const int member = g.member(m);
        if (member < 1) continue;
        const auto field = [m] { return "Member" + std::to_string(m); };
        if (!t.units.isSlot(member)) {
          add(kEmptyMember, f.label, s, g, field(), std::to_string(member), "is no unit slot");
        } else if (f.blankUnit[member]) {
          add(kEmptyMember, f.label, s, g, field(), std::to_string(member),
              "is an empty unit slot");
        } else if (t.units[member].Nationality != g.Nationality) {
          add(kForeignMember, f.label, s, g, field(), std::to_string(member),
              "is " + nameOf(t.units[member].Name) + ", " +
                  valueCell(Kind::Nationality, t.units[member].Nationality) + ", not " +
                  valueCell(Kind::Nationality, g.Nationality));
        }
      }
      dates(f, s, g);
    }
    forEachRecord([&]<class Record>(Record*) {
      if constexpr (std::is_same_v<Record, data::WeaponRecord>) {
        if (f.weaponsAsFirst) {
          sameWeaponFindings(f);
          return;
        }
      }
      const std::size_t from = out_.size();
      nameTails<Record>(f);
      twice<Record>(f);
      if constexpr (std::is_same_v<Record, data::WeaponRecord>) {
        if (!firstWeapons_) firstWeapons_ = {from, out_.size()};
      }
    });
  }

  // The weapon fields whose value is not the same in all five files of a set; asFirst tells
  // which files hold the first one's weapon section byte for byte. Begins a set.
  void weaponSections(std::span<const data::ReadBuffer, 5> set,
                      std::span<const std::string, 5> labels, std::span<const bool, 5> asFirst) {
    firstWeapons_.reset();
    // The common case, five copies of one section, needs no field-by-field look.
    if (std::all_of(asFirst.begin() + 1, asFirst.end(), std::identity{})) return;
    // Only here are the weapon tables of all five wanted at once.
    std::vector<data::WeaponTable> weapons;
    data::Tables decoded;
    for (const data::ReadBuffer& bytes : set) {
      data::decodeObFile(bytes, decoded);
      weapons.push_back(decoded.weapons);
    }
    for (int s = 1; s <= data::kWeaponSlots; ++s) {
      const auto alike = [&](const data::WeaponTable& w) { return w[s] == weapons.front()[s]; };
      if (std::all_of(weapons.begin(), weapons.end(), alike)) continue;
      for (const Column<data::WeaponRecord>& c : columns<data::WeaponRecord>()) {
        std::map<std::string, std::vector<std::size_t>> byValue;
        for (std::size_t i = 0; i < set.size(); ++i) {
          const data::WeaponRecord& w = weapons[i][s];
          byValue[c.isName() ? nameCell(w.Name) : valueCell(c.field->kind, c.value(w))].push_back(
              i);
        }
        if (byValue.size() == 1) continue;
        // The value most files hold is the set's; each other value is named where it is.
        const auto common = std::max_element(byValue.begin(), byValue.end(), [](auto& a, auto& b) {
          return a.second.size() < b.second.size();
        });
        std::string where;
        for (std::size_t i : common->second) {
          where += (where.empty() ? "" : ", ") + std::string(data::kObFileNames[i]);
        }
        for (const auto& [value, files] : byValue) {
          if (value == common->first) continue;
          for (std::size_t i : files) {
            add(kWeaponSections, labels[i], s, weapons[i][s], c.header, value,
                "where " + where + " hold " + common->first);
          }
        }
      }
    }
  }

 private:
  static std::string nameOf(const data::Name& n) { return "\"" + nameCell(n) + "\""; }

  // The weapon findings of the first file of the set, whose weapon section f shares, found again
  // in f.
  void sameWeaponFindings(const CheckedFile& f) {
    if (!firstWeapons_) throw std::logic_error("the first file of a set is checked first");
    for (std::size_t i = firstWeapons_->first; i < firstWeapons_->second; ++i) {
      Finding same = out_[i];
      same.file = f.label;
      out_.push_back(std::move(same));
    }
  }

  template <class Record>
  void dates(const CheckedFile& f, int s, const Record& r) {
    const auto from = data::datePositionOfCode(r.AvailableDate);
    const auto to = data::datePositionOfCode(r.UnavailableDate);
    if (from && to) {
      if (*from <= *to) return;
      add(kDatesOutOfOrder, f.label, s, r, "AvailableDate", valueCell(Kind::Date, r.AvailableDate),
          "is after the UnavailableDate " + valueCell(Kind::Date, r.UnavailableDate));
      return;
    }
    if (!from) {
      add(kNoDateCode, f.label, s, r, "AvailableDate", std::to_string(r.AvailableDate),
          "is no date code");
    }
    if (!to) {
      add(kNoDateCode, f.label, s, r, "UnavailableDate", std::to_string(r.UnavailableDate),
          "is no date code");
    }
  }

  // Bytes other than NUL after the NUL that ends a name: kept in the file, never shown, and
  // blanked by the next save.
  template <class Record>
  void nameTails(const CheckedFile& f) {
    using T = TableTraits<Record>;
    for (int s = 1; s <= T::kSlots; ++s) {
      const int hidden = bytesAfterEnd(f.bytes.data() + nameEntry<Record>(s));
      if (hidden == 0) continue;
      add(kBytesAfterNameEnd, f.label, s, T::of(f.tables)[s], "Name",
          nameOf(T::of(f.tables)[s].Name),
          "has " + std::to_string(hidden) + (hidden == 1 ? " byte" : " bytes") + " after its end");
    }
  }

  template <class Record>
  void twice(const CheckedFile& f) {
    using T = TableTraits<Record>;
    const auto& table = T::of(f.tables);
    // Each nation fields its own "Rifle Squad": a name is twice only within one nationality.
    const auto nationOf = [](const Record& r) {
      if constexpr (std::is_same_v<Record, data::WeaponRecord>) {
        return 0;
      } else {
        return int{r.Nationality};
      }
    };
    // The first slot of each name, in a small open-addressed table of slot numbers (0 for a
    // free place); it has room for every slot, so a search always ends.
    constexpr std::size_t kPlaces = 512;
    static_assert(kPlaces > T::kSlots);
    std::array<std::uint8_t, kPlaces> firstSlot{};
    for (int s = 1; s <= T::kSlots; ++s) {
      if (blanksOf<Record>(f)[s]) continue;
      const Record& r = table[s];
      const int nation = nationOf(r);
      for (std::size_t place = firstPlace<kPlaces>(r.Name, nation);;
           place = (place + 1) % kPlaces) {
        const int first = firstSlot[place];
        if (first == 0) {
          firstSlot[place] = static_cast<std::uint8_t>(s);
          break;
        }
        const Record& other = table[first];
        if (nationOf(other) != nation || other.Name != r.Name) continue;
        add(kNameTwice, f.label, s, r, "Name", nameOf(r.Name),
            "is the name of " + std::string(T::kRecord) + " " + std::to_string(first) + " too");
        break;
      }
    }
  }

  std::vector<Finding>& out_;
  // Where in out_ the weapon findings of the first file of the set lie.
  std::optional<std::pair<std::size_t, std::size_t>> firstWeapons_;
};

// Decoded in place: a file's tables are large to move. Without `weapons`, the weapon table and
// its blank flags are left as they are (they hold a weapon section byte for byte the same).
void decodeChecked(CheckedFile& into, bool weapons = true) {
  data::decodeObTables(into.bytes, into.tables,
                       {.units = true, .weapons = weapons, .formations = true});
  forEachRecord([&]<class Record>(Record*) {
    if constexpr (std::is_same_v<Record, data::WeaponRecord>) {
      if (!weapons) return;
    }
    const auto records = TableTraits<Record>::of(into.tables).records();
    for (std::size_t i = 0; i < records.size(); ++i) {
      blanksOf<Record>(into)[i + 1] = records[i].Name.isBlank();
    }
  });
}

}  // namespace

const std::vector<CheckKind>& checkKinds() {
  return kKinds;
}

std::string findingLine(const Finding& f) {
  std::string line = f.file + ": ";
  if (!f.record.empty()) {
    line += f.record + " " + std::to_string(f.slot) + " \"" + f.name + "\" ";
  }
  return line + f.field + ": " + f.value + " " + f.why;
}

std::vector<Finding> checkPaths(const std::vector<fs::path>& paths,
                                const std::set<std::string>& ignore) {
  std::vector<Finding> all;
  Checker checker(all);
  for (const fs::path& path : paths) {
    // A set is read through the directory opened here. A path that cannot be opened is taken
    // as before, by its status, and the read then says why.
    const data::Result<data::UniqueFd> dir = data::openIfDirectory(path);
    std::error_code ec;
    if (dir ? !dir.value() : !fs::is_directory(path, ec)) {
      const data::ReadBuffer bytes = readObBuffer(path);
      CheckedFile f;
      f.label = charset::utf8Name(path);
      f.bytes = bytes;
      decodeChecked(f);
      checker.file(f);
      continue;
    }
    std::vector<fs::path> files;
    const std::vector<data::ReadBuffer> set =
        dir ? readObSet(path, dir.value().get(), &files) : readObSet(path, &files);
    std::array<std::string, 5> labels;
    std::array<bool, 5> asFirst{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
      labels[i] = charset::utf8Name(files[i]);
      asFirst[i] = std::memcmp(set[i].data(), set[0].data(), kWeaponSectionEnd) == 0;
    }
    checker.weaponSections(std::span<const data::ReadBuffer, 5>(set.data(), 5), labels, asFirst);
    CheckedFile f;
    for (std::size_t i = 0; i < set.size(); ++i) {
      f.label = labels[i];
      f.bytes = set[i];
      f.weaponsAsFirst = i > 0 && asFirst[i];
      // The weapons decoded last are the first file's unless the file before had others.
      const bool firstWeaponsThere = i > 0 && asFirst[i - 1];
      decodeChecked(f, !(f.weaponsAsFirst && firstWeaponsThere));
      checker.file(f);
    }
  }
  std::erase_if(all, [&](const Finding& f) { return ignore.count(f.kind->code) != 0; });
  // Errors first, then warnings; each kind together, in the order found.
  std::stable_sort(all.begin(), all.end(), [](const Finding& a, const Finding& b) {
    if (a.kind->severity != b.kind->severity) return a.kind->severity == Severity::Error;
    return std::strcmp(a.kind->code, b.kind->code) < 0;
  });
  return all;
}

}  // namespace ob
