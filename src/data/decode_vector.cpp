// The vector decoder of x86-64 (SSE2, which every x86-64 processor has): the same result as the
// field-by-field decoder, with the runs of consecutive bytes and the groups of columns that
// land in consecutive members each moved by a few vector instructions.

#include "data/decode_vector.h"

#if VARNEK_VECTOR_DECODER

#include <emmintrin.h>

#include <array>
#include <bit>
#include <cstring>

#include "data/decode_slots.h"
#include "data/layout.h"

namespace data::decoding {

namespace {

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

void store16(unsigned char* to, __m128i v) {
  std::memcpy(to, &v, sizeof v);
}

void store8(unsigned char* to, __m128i v) {
  const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
  std::memcpy(to, &low, sizeof low);
}

// A 15-byte name entry: the lanes from the first NUL on become blanks.
void nameRun(Name& name, const std::uint8_t* entry) {
  // A name is its 15 bytes and nothing else, so they may be copied in whole.
  static_assert(sizeof(Name) == Name::kLength && std::is_trivially_copyable_v<Name>);
  const __m128i v = load16(entry);
  const int nul = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) | 1 << Name::kLength;
  const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i kept = _mm_cmpgt_epi8(
      _mm_set1_epi8(static_cast<char>(std::countr_zero(static_cast<unsigned>(nul)))), lanes);
  const __m128i text =
      _mm_or_si128(_mm_and_si128(kept, v), _mm_andnot_si128(kept, _mm_set1_epi8(' ')));
  // Bytes 0..7 and 7..14, both straight from the register.
  auto* to = static_cast<unsigned char*>(static_cast<void*>(&name));
  store8(to, text);
  store8(to + 7, _mm_srli_si128(text, 7));
}

// The names of a record (one per table), each from its entry.
template <class Fields, class Record>
void namesRun(const std::uint8_t* bytes, Record& r, int s) {
  forEachField(Fields{}, [&]<class Field>(const Field&) {
    if constexpr (kIsNameField<Field>) {
      static_assert(Field::offset(kUnitSlots) + 16 <= kObFileSize);
      nameRun(r.*Field::member, bytes + Field::offset(s));
    }
  });
}

// The 14-byte armour entry: seven AP values, then seven HEAT values in which a zero byte takes
// the AP byte of its facing (heatFromByte, sixteen lanes at a time: the mask of the zero HEAT
// lanes selects the AP bytes moved up). The decoder tests hold it to the scalar walk.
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

// Numbers that lie side by side in a record come each from a column of the file, one byte per
// slot (or every second byte, for the pairs). Sixteen slots of four or eight such columns are
// loaded at once and transposed, so that each record takes one store for the group instead of
// one per field. The groups are found in the field table: runs of numbers in record order.
template <class Fields>
constexpr std::array<int, std::tuple_size_v<Fields>> kColumnGroups = [] {
  constexpr std::size_t n = std::tuple_size_v<Fields>;
  std::array<bool, n> number{};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((number[I] = !kIsNameField<FieldAt<Fields, I>> && FieldAt<Fields, I>::count == 1), ...);
  }
  (std::make_index_sequence<n>{});
  // Width of the group that starts at a field; -1 inside a group, 0 for a field on its own.
  std::array<int, n> width{};
  for (std::size_t i = 0; i < n;) {
    std::size_t run = 0;
    while (i + run < n && number[i + run]) ++run;
    const int w = run >= 8 ? 8 : run >= 4 ? 4 : 0;
    if (w == 0) {
      i += run > 0 ? run : 1;
      continue;
    }
    width[i] = w;
    for (int k = 1; k < w; ++k) width[i + static_cast<std::size_t>(k)] = -1;
    i += static_cast<std::size_t>(w);
  }
  return width;
}();

// What the slot loop of the vector path decodes one by one: the numbers in no group.
template <class Fields>
constexpr std::array<bool, std::tuple_size_v<Fields>> kOneByOne = [] {
  std::array<bool, std::tuple_size_v<Fields>> one{};
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((one[I] = !kIsNameField<FieldAt<Fields, I>> && FieldAt<Fields, I>::count == 1 &&
               kColumnGroups<Fields>[I] == 0),
     ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Fields>>{});
  return one;
}();

// Sixteen slots of one column from slot s on, s at most N - 15.
template <class Field, int N>
__m128i column(const std::uint8_t* bytes, int s) {
  constexpr std::size_t step = Field::offset(2) - Field::offset(1);
  static_assert(step == 1 || step == 2);
  static_assert(Field::offset(N - 15) + 16 * step <= kObFileSize);
  const std::uint8_t* p = bytes + Field::offset(s);
  if constexpr (step == 1) {
    return load16(p);
  } else {
    const __m128i low = _mm_set1_epi16(0x00FF);
    return _mm_packus_epi16(_mm_and_si128(load16(p), low), _mm_and_si128(load16(p + 16), low));
  }
}

template <class Record>
std::size_t memberOffset(const Record& r, const std::int16_t& member) {
  return static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&member) -
                                  reinterpret_cast<const unsigned char*>(&r));
}

// The group of W fields from field First on, for every slot.
template <class Fields, std::size_t First, int W, class Record, int N>
void columnsRun(const std::uint8_t* bytes, SlotTable<Record, N>& table) {
  static_assert(W == 4 || W == 8);
  static_assert(N >= 16);
  using Head = FieldAt<Fields, First>;
  const std::span<Record, N> records = table.records();
  const std::size_t at = memberOffset(records[0], records[0].*Head::member);
  const auto to = [&](int slot) {
    return reinterpret_cast<unsigned char*>(&records[static_cast<std::size_t>(slot - 1)]) + at;
  };
  const __m128i zero = _mm_setzero_si128();
  // Slots 1..N in blocks of sixteen; the last block ends at N and may repeat a few slots.
  for (int first = 1; first <= N; first += 16) {
    const int s = first + 15 <= N ? first : N - 15;
    __m128i c[W];  // a C array: std::array drops the vector type's alignment attribute
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      ((c[K] = column<FieldAt<Fields, First + K>, N>(bytes, s)), ...);
    }
    (std::make_index_sequence<W>{});
    // Bytes of columns 0 and 1, 2 and 3 paired per slot; then four columns per slot.
    const __m128i p01l = _mm_unpacklo_epi8(c[0], c[1]), p01h = _mm_unpackhi_epi8(c[0], c[1]);
    const __m128i p23l = _mm_unpacklo_epi8(c[2], c[3]), p23h = _mm_unpackhi_epi8(c[2], c[3]);
    // q03[g]: slots 4g .. 4g + 3, four bytes each.
    const __m128i q03[4] = {_mm_unpacklo_epi16(p01l, p23l), _mm_unpackhi_epi16(p01l, p23l),
                            _mm_unpacklo_epi16(p01h, p23h), _mm_unpackhi_epi16(p01h, p23h)};
    if constexpr (W == 4) {
      for (int g = 0; g < 4; ++g) {
        // Two slots of four numbers in each widened half.
        const __m128i a = _mm_unpacklo_epi8(q03[g], zero), b = _mm_unpackhi_epi8(q03[g], zero);
        store8(to(s + 4 * g), a);
        store8(to(s + 4 * g + 1), _mm_unpackhi_epi64(a, a));
        store8(to(s + 4 * g + 2), b);
        store8(to(s + 4 * g + 3), _mm_unpackhi_epi64(b, b));
      }
    } else {
      const __m128i p45l = _mm_unpacklo_epi8(c[4], c[5]), p45h = _mm_unpackhi_epi8(c[4], c[5]);
      const __m128i p67l = _mm_unpacklo_epi8(c[6], c[7]), p67h = _mm_unpackhi_epi8(c[6], c[7]);
      const __m128i q47[4] = {_mm_unpacklo_epi16(p45l, p67l), _mm_unpackhi_epi16(p45l, p67l),
                              _mm_unpacklo_epi16(p45h, p67h), _mm_unpackhi_epi16(p45h, p67h)};
      for (int g = 0; g < 4; ++g) {
        // Two slots of eight bytes in each, widened to one slot per store.
        const __m128i a = _mm_unpacklo_epi32(q03[g], q47[g]);
        const __m128i b = _mm_unpackhi_epi32(q03[g], q47[g]);
        store16(to(s + 4 * g), _mm_unpacklo_epi8(a, zero));
        store16(to(s + 4 * g + 1), _mm_unpackhi_epi8(a, zero));
        store16(to(s + 4 * g + 2), _mm_unpacklo_epi8(b, zero));
        store16(to(s + 4 * g + 3), _mm_unpackhi_epi8(b, zero));
      }
    }
  }
}

// Every column group of a table.
template <class Fields, class Record, int N>
void columnGroups(const std::uint8_t* bytes, SlotTable<Record, N>& table) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    const auto one = [&]<std::size_t J>() {
      constexpr int w = kColumnGroups<Fields>[J];
      if constexpr (w > 0) columnsRun<Fields, J, w>(bytes, table);
    };
    (one.template operator()<I>(), ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Fields>>{});
}

}  // namespace

void decodeVector(const std::uint8_t* bytes, Tables& t, TableChoice which) {
  using UnitFields = decltype(kUnitFields);
  using WeaponFields = decltype(kWeaponFields);
  using FormationFields = decltype(kFormationFields);
  if (which.units) {
    decodeSlots<UnitFields, kOneByOne<UnitFields>>(bytes, t.units, [bytes](UnitRecord& u, int s) {
      namesRun<UnitFields>(bytes, u, s);
      weaponNumbersRun(u, bytes + offset::unitWeapon(s, 1));
      ammunitionRun(u, bytes + offset::heAmmo(s, 1));
      armourRun(u, bytes + offset::armorVsAp(s, 1));
    });
    columnGroups<UnitFields>(bytes, t.units);
    scaleArmour(bytes, t.units);
  }
  if (which.weapons) {
    decodeSlots<WeaponFields, kOneByOne<WeaponFields>>(
        bytes, t.weapons, [bytes](WeaponRecord& w, int s) { namesRun<WeaponFields>(bytes, w, s); });
    columnGroups<WeaponFields>(bytes, t.weapons);
  }
  if (which.formations) {
    decodeSlots<FormationFields, kOneByOne<FormationFields>>(
        bytes, t.formations, [bytes](FormationRecord& g, int s) {
          namesRun<FormationFields>(bytes, g, s);
          membersRun(g, bytes + offset::member(s, 1));
        });
    columnGroups<FormationFields>(bytes, t.formations);
  }
}

}  // namespace data::decoding

#endif
