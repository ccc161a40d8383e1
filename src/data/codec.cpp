#include "data/codec.h"

#include <algorithm>

#include "data/layout.h"
#include "data/text.h"

namespace data {

namespace {

// Writes bytes and keeps the first value that does not fit, described for the user.
class Encoder {
 public:
  explicit Encoder(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  void record(const char* kind, int slot, const Name& name) {
    kind_ = kind;
    slot_ = slot;
    name_ = std::string(trimRight(name.view()));
  }

  void put(std::size_t at, int value, const std::string& field, int shown) {
    if (value < 0 || value > 255) {
      if (!error_) {
        std::string what = std::string(kind_) + " " + std::to_string(slot_);
        if (!name_.empty()) what += " (" + name_ + ")";
        what += ": " + field + " is " + std::to_string(shown);
        if (shown != value) what += ", stored as " + std::to_string(value);
        error_ = what + ", which does not fit in a byte (0..255)";
      }
      return;
    }
    bytes_[at] = static_cast<std::uint8_t>(value);
  }
  void put(std::size_t at, int value, const std::string& field) { put(at, value, field, value); }

  void putName(std::size_t at, const Name& name) {
    const std::string_view text = name.view();
    std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  }

  std::optional<std::string> error() const { return error_; }

 private:
  std::span<std::uint8_t> bytes_;
  const char* kind_ = "";
  int slot_ = 0;
  std::string name_;
  std::optional<std::string> error_;
};

std::string indexed(const char* field, int i) {
  return std::string(field) + "(" + std::to_string(i) + ")";
}

// A HEAT value above a byte that equals its AP value came from a zero byte and goes back as 0.
bool heatSavedAsZero(const UnitRecord& u, int f) {
  return u.armorVsHeat(f) > 255 && u.armorVsHeat(f) == u.armorVsAp(f);
}

void encodeUnit(Encoder& e, const UnitRecord& u, int s) {
  e.record("unit", s, u.Name);
  e.putName(offset::unitName(s), u.Name);
  e.put(offset::graphic(s), u.Graphic, "Graphic");
  e.put(offset::unitClass(s), u.UnitClass, "UnitClass");
  e.put(offset::size(s), u.Size, "Size");
  e.put(offset::men(s), u.Men, "Men");
  e.put(offset::speed(s), u.Speed, "Speed");
  e.put(offset::radio(s), u.Radio, "Radio");
  e.put(offset::unitAvailableDate(s), u.AvailableDate, "AvailableDate");
  e.put(offset::unitUnavailableDate(s), u.UnavailableDate, "UnavailableDate");
  e.put(offset::cost(s), u.Cost, "Cost");
  e.put(offset::unitNationality(s), u.Nationality, "Nationality");
  e.put(offset::side(s), u.Side, "Side");
  for (int f = 1; f <= kFacings; ++f) {
    const float k = armorFactor(s, f);
    const int ap = u.armorVsAp(f);
    e.put(offset::armorVsAp(s, f), k == factor::kNone ? ap : scaleDown(ap, k),
          indexed("ArmorVsAp", f), ap);
    e.put(offset::armorVsHeat(s, f), heatSavedAsZero(u, f) ? 0 : u.armorVsHeat(f),
          indexed("ArmorVsHeat", f));
  }
  for (int j = 1; j <= kUnitWeapons; ++j) {
    e.put(offset::unitWeapon(s, j), u.weapon(j), indexed("Weapon", j));
    e.put(offset::heAmmo(s, j), u.heAmmo(j), indexed("HeAmmo", j));
    e.put(offset::apAmmo(s, j), u.apAmmo(j), indexed("ApAmmo", j));
  }
  e.put(offset::fireControl(s), u.FireControl, "FireControl");
  e.put(offset::hvapAmmo(s), u.HvapAmmo, "HvapAmmo");
  e.put(offset::heatAmmo(s), u.HeatAmmo, "HeatAmmo");
}

void encodeFormation(Encoder& e, const FormationRecord& g, int s) {
  e.record("formation", s, g.Name);
  e.putName(offset::formationName(s), g.Name);
  for (int m = 1; m <= kMembers; ++m)
    e.put(offset::member(s, m), g.member(m), indexed("Member", m));
  e.put(offset::formationNationality(s), g.Nationality, "Nationality");
  e.put(offset::formationAvailableDate(s), g.AvailableDate, "AvailableDate");
  e.put(offset::formationUnavailableDate(s), g.UnavailableDate, "UnavailableDate");
  e.put(offset::formationType(s), g.FormationType, "FormationType");
}

void encodeWeapon(Encoder& e, const WeaponRecord& w, int s) {
  e.record("weapon", s, w.Name);
  e.putName(offset::weaponName(s), w.Name);
  e.put(offset::weaponClass(s), w.WeaponClass, "WeaponClass");
  e.put(offset::weaponSize(s), w.WeaponSize, "WeaponSize");
  e.put(offset::projectileSize(s), w.ProjectileSize, "ProjectileSize");
  e.put(offset::hePenetration(s), w.HePenetration, "HePenetration");
  e.put(offset::apPenetration(s), w.ApPenetration, "ApPenetration");
  e.put(offset::heatPenetration(s), w.HeatPenetration, "HeatPenetration");
  e.put(offset::hvapPenetration(s), w.HvapPenetration, "HvapPenetration");
  e.put(offset::accuracy(s), w.Accuracy, "Accuracy");
  e.put(offset::range(s), w.Range, "Range");
  e.put(offset::hvapRange(s), w.HvapRange, "HvapRange");
  e.put(offset::heSoftAttack(s), w.HeSoftAttack, "HeSoftAttack");
  e.put(offset::apSoftAttack(s), w.ApSoftAttack, "ApSoftAttack");
}

}  // namespace

std::optional<std::string> encodeObFile(const Tables& tables, std::span<std::uint8_t> bytes,
                                        bool units, bool weapons) {
  if (bytes.size() < kObFileSize) return "the file image is shorter than an OB file";
  Encoder e(bytes);
  if (units) {
    for (int s = 1; s <= kUnitSlots; ++s) encodeUnit(e, tables.units[s], s);
    for (int s = 1; s <= kFormationSlots; ++s) encodeFormation(e, tables.formations[s], s);
  }
  if (weapons) {
    for (int s = 1; s <= kWeaponSlots; ++s) encodeWeapon(e, tables.weapons[s], s);
  }
  return e.error();
}

void rescaleAfterSave(Tables& tables) {
  for (const ScaledSlot& scaled : kScaledSlots) {
    UnitRecord& u = tables.units[scaled.slot];
    for (int f = 1; f <= kScaledFacings; ++f) {
      const float k = scaled.factors[static_cast<std::size_t>(f - 1)];
      if (k == factor::kNone) continue;
      const bool followsAp = heatSavedAsZero(u, f);
      u.armorVsAp(f) = static_cast<std::int16_t>(scaleUp(scaleDown(u.armorVsAp(f), k), k));
      if (followsAp) u.armorVsHeat(f) = u.armorVsAp(f);
    }
  }
}

}  // namespace data
