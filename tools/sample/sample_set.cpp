#include "sample/sample_set.h"

#include <array>
#include <stdexcept>
#include <string>

#include "charset/utf8_path.h"
#include "data/codec.h"
#include "data/codes.h"
#include "data/layout.h"
#include "data/name.h"
#include "data/new_files.h"
#include "data/ob_names.h"
#include "data/save.h"
#include "data/text.h"
#include "sample/sample_data.h"

namespace sample {

namespace {

// splitmix64: small, and the same numbers on every platform (std distributions are not).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int between(int low, int high) {
    return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

std::uint64_t nameHash(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

std::int16_t i16(int v) {
  return static_cast<std::int16_t>(v);
}

int validDateCode(Random& r, int fromPosition, int toPosition) {
  return data::dateCodeOfPosition(r.between(fromPosition, toPosition));
}

void fillWeapons(data::Tables& t, Random& r) {
  const auto& weapons = weaponTemplates();
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const WeaponTemplate& k = weapons[i];
    data::WeaponRecord& w = t.weapons[static_cast<int>(i) + 1];
    w.Name = k.name;
    w.WeaponClass = i16(k.weaponClass);
    w.WeaponSize = i16(k.size);
    w.ProjectileSize = i16(k.size / 2 + r.between(0, 3));
    w.HePenetration = i16(k.penetration / 3);
    w.ApPenetration = i16(k.penetration);
    w.HeatPenetration = i16(k.penetration > 60 ? 0 : k.penetration / 2);
    w.HvapPenetration = i16(k.penetration > 40 ? k.penetration + r.between(5, 30) : 0);
    w.Accuracy = i16(r.between(4, 12));
    w.Range = i16(k.range);
    w.HvapRange = i16(w.HvapPenetration > 0 ? k.range / 2 : 0);
    w.HeSoftAttack = i16(k.soft);
    w.ApSoftAttack = i16(k.soft / 3);
  }
}

// A template used again within one nationality is numbered ("Rifle Squad 2"), so that no
// nation's units share a name.
std::string roundName(std::string_view name, std::size_t round) {
  if (round == 0) return std::string(name);
  const std::string number = " " + std::to_string(round + 1);
  const std::string_view base =
      data::trimRight(name.substr(0, data::Name::kLength - number.size()));
  return std::string(base) + number;
}

// Units in nationality round-robin; returns how many slots were filled.
int fillUnits(data::Tables& t, Random& r, const FileTheme& theme) {
  const int count = r.between(36, 44);
  std::array<int, 18> used{};
  for (int s = 1; s <= count; ++s) {
    const int nation = theme.nations[static_cast<std::size_t>(s - 1) % theme.nations.size()];
    const auto& pool = unitTemplates(nation);
    const auto use = static_cast<std::size_t>(used[nation]++);
    const UnitTemplate& k = pool[use % pool.size()];
    data::UnitRecord& u = t.units[s];
    u.Name = roundName(k.name, use / pool.size());
    u.UnitClass = i16(k.unitClass);
    u.Graphic = i16(r.between(1, 120));
    u.Size = i16(k.size);
    u.Men = i16(k.men);
    u.Speed = i16(k.speed);
    for (int f = 1; f <= data::kFacings; ++f) {
      const int base = f == 1 || f == 4 ? k.armour : k.armour / 2;
      u.armorVsAp(f) = i16(f == data::kFacings ? k.armour / 5 : base);
      u.armorVsHeat(f) = i16(u.armorVsAp(f) + r.between(0, 10));
    }
    for (int j = 1; j <= data::kUnitWeapons; ++j) {
      const int weapon = weaponSlot(k.weapons[static_cast<std::size_t>(j - 1)]);
      u.weapon(j) = i16(weapon);
      u.heAmmo(j) = i16(weapon > 0 ? r.between(0, 40) : 0);
      u.apAmmo(j) = i16(weapon > 0 ? r.between(0, 40) : 0);
    }
    u.Radio = i16(r.between(0, 1));
    u.AvailableDate = i16(validDateCode(r, 0, 40));
    u.UnavailableDate = i16(validDateCode(r, 41, 61));
    u.Cost = i16(k.cost + r.between(0, 9));
    u.Nationality = i16(nation);
    u.Side = i16(theme.side(nation));
    u.FireControl = i16(r.between(0, 5));
    u.HvapAmmo = i16(k.armour > 20 ? r.between(0, 8) : 0);
    u.HeatAmmo = i16(k.armour > 20 ? r.between(0, 4) : 0);
  }
  return count;
}

void fillFormations(data::Tables& t, Random& r, const FileTheme& theme, int units) {
  const auto& names = formationNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    data::FormationRecord& g = t.formations[s];
    const int nation = theme.nations[i % theme.nations.size()];
    g.Name = names[i];
    g.Nationality = i16(nation);
    const int members = r.between(3, data::kMembers);
    int m = 1;
    for (int u = 1; u <= units && m <= members; ++u) {
      if (t.units[u].Nationality == nation && !t.units[u].Name.isBlank()) g.member(m++) = i16(u);
    }
    g.AvailableDate = i16(validDateCode(r, 0, 30));
    g.UnavailableDate = i16(validDateCode(r, 31, 61));
    g.FormationType = i16(static_cast<int>(i) % data::kFormationTypeCount);
  }
}

void putRawName(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view text) {
  for (std::size_t i = 0; i < 15; ++i) {
    bytes[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  }
}

// The ArmorVsAp value a file byte loads as, scaled or not.
int loadedAp(int slot, int facing, std::uint8_t byte) {
  const float k = data::armorFactor(slot, facing);
  return k == data::factor::kNone ? byte : data::scaleUp(byte, k);
}

// A failure of the set, as the tool says it: the path in UTF-8, then the reason. The save names
// files by the directory's real path; they are named as the user named the directory.
[[noreturn]] void fail(const std::filesystem::path& directory, const data::Error& e) {
  const std::string reason = e.reason();
  if (e.path.empty()) throw std::runtime_error(reason);
  std::error_code ec;
  std::filesystem::path named = e.path;
  if (e.path.parent_path() == std::filesystem::canonical(directory, ec) && !ec) {
    named = directory / e.path.filename();
  }
  throw std::runtime_error(charset::utf8Name(named) + ": " + reason);
}

[[noreturn]] void cannotCreate(const std::filesystem::path& directory, const std::string& why) {
  throw std::runtime_error(charset::utf8Name(directory) + ": cannot create the directory: " + why);
}

// The parent directories this run makes for the set. Unless kept, they go again, deepest
// first and each only while empty: a run that fails leaves nothing of its own behind, and
// never takes away what was there before it or what another program put there meanwhile.
class MadeParents {
 public:
  MadeParents() = default;
  MadeParents(const MadeParents&) = delete;
  MadeParents& operator=(const MadeParents&) = delete;
  ~MadeParents() {
    if (kept_) return;
    std::error_code ec;
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
      if (!std::filesystem::remove(*it, ec)) break;
    }
  }

  // Makes each missing directory above `directory`, from the top down.
  void make(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (std::filesystem::path p = directory.parent_path();
         !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
      missing.push_back(p);
      if (p == p.parent_path()) break;  // a root that is not there
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      if (std::filesystem::create_directory(*it, ec)) made_.push_back(*it);
      if (ec) cannotCreate(directory, ec.message());
    }
  }
  void keep() { kept_ = true; }

 private:
  std::vector<std::filesystem::path> made_;
  bool kept_ = false;
};

}  // namespace

std::uint8_t fillerByte(std::size_t offset) {
  return static_cast<std::uint8_t>('a' + offset % 23);
}

std::vector<std::uint8_t> sampleObFile(std::string_view name, std::uint64_t seed, Flaws flaws) {
  const bool flawed = flaws == Flaws::Included;
  const FileTheme& theme = fileTheme(name);
  Random weaponRandom(seed);
  Random r(seed ^ nameHash(name));

  data::Tables t;
  fillWeapons(t, weaponRandom);
  const int units = fillUnits(t, r, theme);
  // Blank slots inside the used range keep their numbers, as the editor does.
  t.units[12].Name = "";
  t.units[units - 3].Name = "";
  t.units[7].Name = "  " + std::string(t.units[7].Name.view().substr(0, 13));
  if (flawed) t.units[9].AvailableDate = 5;  // no date has this code
  t.units[11].UnitClass = 60;                // no class has this code
  fillFormations(t, r, theme, units);
  t.formations[4].Name = " " + std::string(t.formations[4].Name.view().substr(0, 14));

  std::vector<std::uint8_t> bytes(data::kObFileSize + static_cast<std::size_t>(r.between(64, 700)));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = fillerByte(i);
  if (const data::Status encoded = data::encodeObFile(t, bytes, true, true); !encoded) {
    throw std::logic_error("sample data does not fit: " + encoded.error().detail);
  }

  // What only raw bytes can show: names ended by a NUL (with, among the flaws, more bytes after
  // it), and large AP bytes in the six scaled slots, many with zero HEAT bytes.
  putRawName(bytes, data::offset::weaponName(3), weaponTemplates()[2].name);
  putRawName(bytes, data::offset::unitName(5), std::string(t.units[5].Name.view().substr(0, 8)));
  putRawName(bytes, data::offset::formationName(2), "HQ");
  if (flawed) {
    bytes[data::offset::weaponName(3) + 9] = 'X';
    bytes[data::offset::unitName(5) + 12] = '?';
    bytes[data::offset::formationName(2) + 3] = 0xDB;
  }
  for (const data::ScaledSlot& scaled : data::kScaledSlots) {
    for (int f = 1; f <= data::kScaledFacings; ++f) {
      const auto ap = static_cast<std::uint8_t>(r.between(150, 255));
      bytes[data::offset::armorVsAp(scaled.slot, f)] = ap;
      std::uint8_t& heat = bytes[data::offset::armorVsHeat(scaled.slot, f)];
      if (f == 1 || f == 4 || r.between(0, 2) == 0) {
        heat = 0;
      } else if (!flawed) {
        // HEAT armour at least the AP armour: as a byte where the scaled value fits one, else
        // the zero byte that stands for the AP value.
        const int loaded = loadedAp(scaled.slot, f, ap);
        heat = loaded <= 255 ? static_cast<std::uint8_t>(loaded) : 0;
      }
    }
  }
  bytes[data::offset::armorVsHeat(1, 3)] = 0;
  return bytes;
}

void writeSampleSet(const std::filesystem::path& given, std::uint64_t seed, bool overwrite,
                    Flaws flaws) {
  namespace fs = std::filesystem;
  // "set/" names the directory "set".
  const fs::path directory = given.has_filename() ? given : given.parent_path();
  std::vector<data::ObFileImage> images;
  for (std::string_view name : data::kObFileNames) {
    images.push_back({std::string(name), sampleObFile(name, seed, flaws)});
  }
  std::error_code ec;
  const fs::file_status there = fs::status(directory, ec);
  if (there.type() == fs::file_type::not_found) {
    // The set's directory appears with its five files in it, or not at all.
    MadeParents parents;
    parents.make(directory);
    const data::SaveResult created = data::createDirectoryOfFiles(directory, images);
    if (!created && created.failure().kind == data::ErrorKind::NotWritten) {
      cannotCreate(directory, created.failure().detail);
    }
    if (!created) fail(directory, created.failure());
    parents.keep();
    return;
  }
  if (ec) cannotCreate(directory, ec.message());
  if (!fs::is_directory(there)) {
    cannotCreate(directory, std::make_error_code(std::errc::not_a_directory).message());
  }

  std::vector<data::ObFileImage> missing, present;
  try {
    for (data::ObFileImage& image : images) {
      const auto existing = data::findObEntry(directory, image.name);
      if (existing && !overwrite) {
        throw std::runtime_error(charset::utf8Name(*existing) +
                                 " exists already (use --force to overwrite)");
      }
      (existing ? present : missing).push_back(std::move(image));
    }
  } catch (const data::ObFileError& e) {
    fail(directory, e.error());
  }
  // Files that are not there are created first, as one; the ones there are then replaced as
  // one by the save, which checks all of them before it writes. Where the save refuses, the
  // new files go again, so that a refusal leaves the directory as it was.
  if (!missing.empty()) {
    if (const data::SaveResult created = data::createFiles(directory, missing); !created) {
      fail(directory, created.failure());
    }
  }
  if (present.empty()) return;
  const data::SaveResult saved = data::saveObFileImages(directory, present.front().name, present);
  if (!saved) {
    for (const data::ObFileImage& image : missing) fs::remove(directory / image.name, ec);
    fail(directory, saved.failure());
  }
}

}  // namespace sample
