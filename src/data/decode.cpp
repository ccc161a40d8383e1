#include "data/decode.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/fields.h"
#include "data/layout.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#define VARNEK_SSE2_DECODER 1
#endif

namespace data {

namespace {

void checkSize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kObFileSize) {
    throw std::invalid_argument("OB image shorter than " + std::to_string(kObFileSize) + " bytes");
  }
}

// One field of slot s, element by element. Arrays are written out in full so that no loop is
// left for the short arrays of a record.
template <class Field, class Record>
void decodeField(const std::uint8_t* bytes, Record& r, int s) {
  if constexpr (kIsNameField<Field>) {
    (r.*Field::member)
        .assignEntry(
            std::span<const std::uint8_t, Name::kLength>(bytes + Field::offset(s), Name::kLength));
  } else if constexpr (Field::count == 1) {
    r.*Field::member = bytes[Field::offset(s)];
  } else {
    auto& to = r.*Field::member;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((to[I] = bytes[Field::offset(s, static_cast<int>(I) + 1)]), ...);
    }
    (std::make_index_sequence<Field::count>{});
    if constexpr (Field::stored == Stored::HeatArmor) {
      // Unscaled here; scaleArmour fills the six scaled slots again.
      for (std::size_t i = 0; i < to.size(); ++i) {
        if (to[i] == 0) to[i] = r.ArmorVsAp[i];
      }
    }
  }
}

template <class Field>
inline constexpr bool kIsArrayField = !kIsNameField<Field> && Field::count > 1;

// Every slot of a table from its field table. With kSkipArrays the arrays are left to the
// caller's `runs`, which decodes them for slot s.
template <bool kSkipArrays, class Record, int N, class Fields, class Runs>
void decodeTable(const std::uint8_t* bytes, SlotTable<Record, N>& table, const Fields& fields,
                 Runs runs) {
  for (int s = 1; s <= N; ++s) {
    Record& r = table[s];
    r.Number = static_cast<std::int16_t>(s);
    forEachField(fields, [&]<class Field>(const Field&) {
      if constexpr (!(kSkipArrays && kIsArrayField<Field>)) decodeField<Field>(bytes, r, s);
    });
    runs(r, s);
  }
}

// The six slots whose ArmorVsAp is kept divided by a factor; a zero HEAT byte of theirs takes
// the multiplied value.
void scaleArmour(const std::uint8_t* bytes, UnitTable& units) {
  for (const ScaledSlot& scaled : kScaledSlots) {
    UnitRecord& u = units[scaled.slot];
    for (int f = 1; f <= kScaledFacings; ++f) {
      const float k = scaled.factors[static_cast<std::size_t>(f - 1)];
      if (k == factor::kNone) continue;
      u.armorVsAp(f) =
          static_cast<std::int16_t>(scaleUp(bytes[offset::armorVsAp(scaled.slot, f)], k));
      if (bytes[offset::armorVsHeat(scaled.slot, f)] == 0) u.armorVsHeat(f) = u.armorVsAp(f);
    }
  }
}

void decodeScalar(const std::uint8_t* bytes, Tables& t) {
  const auto none = [](auto&, int) {};
  decodeTable<false>(bytes, t.units, kUnitFields, none);
  scaleArmour(bytes, t.units);
  decodeTable<false>(bytes, t.weapons, kWeaponFields, none);
  decodeTable<false>(bytes, t.formations, kFormationFields, none);
}

#ifdef VARNEK_SSE2_DECODER

// The runs of consecutive bytes that land in consecutive members. Loads and stores go through
// memcpy: neither the file's bytes nor the records are aligned for vectors. A load may read a
// few bytes past its run; every run ends well before kObFileSize.
static_assert(offset::armorVsHeat(1, 1) == offset::armorVsAp(1, kFacings) + 1);
static_assert(offset::armorVsAp(kUnitSlots, 1) + 16 <= kObFileSize);
static_assert(offset::apAmmo(1, 1) == offset::heAmmo(1, 1) + 1);
static_assert(offset::unitWeapon(1, kUnitWeapons) == offset::unitWeapon(1, 1) + 3);
static_assert(offset::member(kFormationSlots, 1) + 16 <= kObFileSize);
static_assert(offsetof(UnitRecord, ArmorVsHeat) == offsetof(UnitRecord, ArmorVsAp) + 14);
static_assert(offsetof(UnitRecord, ApAmmo) == offsetof(UnitRecord, HeAmmo) + 8);

__m128i load16(const std::uint8_t* p) {
  __m128i v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Byte lanes 0..7 of v as eight 16-bit numbers.
__m128i widenLow(__m128i v) {
  return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}

template <class Record>
void store(Record& r, std::size_t memberOffset, __m128i v, std::size_t bytes = sizeof(__m128i)) {
  std::memcpy(reinterpret_cast<unsigned char*>(&r) + memberOffset, &v, bytes);
}

// The 14-byte armour entry: seven AP values, then seven HEAT values in which a zero byte takes
// the AP byte of its facing (the mask of the zero HEAT lanes selects the AP bytes moved up).
void armourRun(UnitRecord& u, const std::uint8_t* entry) {
  const __m128i v = load16(entry);
  const __m128i heatLanes = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, 0, 0);
  const __m128i zeroHeat = _mm_and_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()), heatLanes);
  const __m128i armour = _mm_or_si128(v, _mm_and_si128(zeroHeat, _mm_slli_si128(v, kFacings)));
  // Elements 0..7 and 6..13: two stores that cover the fourteen exactly.
  store(u, offsetof(UnitRecord, ArmorVsAp), widenLow(armour));
  store(u, offsetof(UnitRecord, ArmorVsAp) + 12, widenLow(_mm_srli_si128(armour, 6)));
}

// The 8-byte ammunition entry HE 1, AP 1, .. HE 4, AP 4: read as four 16-bit words, the low
// bytes are the HE rounds and the high bytes the AP rounds.
void ammunitionRun(UnitRecord& u, const std::uint8_t* entry) {
  std::uint64_t pairs = 0;
  std::memcpy(&pairs, entry, sizeof pairs);
  const __m128i words = _mm_cvtsi64_si128(static_cast<long long>(pairs));
  const __m128i he = _mm_and_si128(words, _mm_set1_epi16(0x00FF));
  const __m128i ap = _mm_srli_epi16(words, 8);
  store(u, offsetof(UnitRecord, HeAmmo), _mm_unpacklo_epi64(he, ap));
}

// The four weapon numbers of a unit.
void weaponNumbersRun(UnitRecord& u, const std::uint8_t* entry) {
  std::uint32_t four = 0;
  std::memcpy(&four, entry, sizeof four);
  store(u, offsetof(UnitRecord, Weapon), widenLow(_mm_cvtsi32_si128(static_cast<int>(four))),
        sizeof u.Weapon);
}

// The ten members of a formation: elements 0..7 and 2..9.
void membersRun(FormationRecord& g, const std::uint8_t* entry) {
  const __m128i v = load16(entry);
  store(g, offsetof(FormationRecord, Member), widenLow(v));
  store(g, offsetof(FormationRecord, Member) + 4, widenLow(_mm_srli_si128(v, 2)));
}

void decodeVector(const std::uint8_t* bytes, Tables& t) {
  decodeTable<true>(bytes, t.units, kUnitFields, [bytes](UnitRecord& u, int s) {
    weaponNumbersRun(u, bytes + offset::unitWeapon(s, 1));
    ammunitionRun(u, bytes + offset::heAmmo(s, 1));
    armourRun(u, bytes + offset::armorVsAp(s, 1));
  });
  scaleArmour(bytes, t.units);
  decodeTable<true>(bytes, t.weapons, kWeaponFields, [](WeaponRecord&, int) {});
  decodeTable<true>(bytes, t.formations, kFormationFields, [bytes](FormationRecord& g, int s) {
    membersRun(g, bytes + offset::member(s, 1));
  });
}

#endif

}  // namespace

void decodeObFileScalar(std::span<const std::uint8_t> bytes, Tables& into) {
  checkSize(bytes);
  decodeScalar(bytes.data(), into);
}

void decodeObFile(std::span<const std::uint8_t> bytes, Tables& into) {
  checkSize(bytes);
#ifdef VARNEK_SSE2_DECODER
  decodeVector(bytes.data(), into);
#else
  decodeScalar(bytes.data(), into);
#endif
}

Tables decodeObFile(std::span<const std::uint8_t> bytes) {
  Tables t;
  decodeObFile(bytes, t);
  return t;
}

bool hasVectorDecoder() {
#ifdef VARNEK_SSE2_DECODER
  return true;
#else
  return false;
#endif
}

}  // namespace data
