#include "merge.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "byte_map.h"
#include "cell_text.h"
#include "columns.h"
#include "data/decode.h"
#include "data/layout.h"

namespace ob {

namespace {

enum class Taken { Base, Ours, Theirs };

// The three-way rule for one value: which side's value the merge takes, nullopt for a
// conflict.
template <class T>
std::optional<Taken> pick(const T& b, const T& o, const T& t) {
  if (o == t) return o == b ? Taken::Base : Taken::Ours;
  if (o == b) return Taken::Theirs;
  if (t == b) return Taken::Ours;
  return std::nullopt;
}

template <class Record>
std::string cellOf(const Column<Record>& c, const Record& r) {
  return c.isName() ? "\"" + nameCell(r.Name) + "\"" : valueCell(c.field->kind, c.value(r));
}

template <class Record>
bool sameValue(const Column<Record>& c, const Record& a, const Record& b) {
  return c.isName() ? a.Name == b.Name : c.value(a) == c.value(b);
}

class Merger {
 public:
  // `oursAlike`: whether ours holds base's bytes, as the caller found.
  Merger(std::span<const std::uint8_t> base, std::span<const std::uint8_t> ours,
         std::span<const std::uint8_t> theirs, Settle settle, bool oursAlike)
      : b_(base), o_(ours), t_(theirs), settle_(settle), decided_(data::kObFileSize, false) {
    out_.bytes.assign(ours.begin(), ours.end());
    // Where ours is base, theirs is neither: the files would all be alike.
    enum class Like { Base, Ours, Own };
    const Like theirsLike = oursAlike             ? Like::Own
                            : alike(theirs, base) ? Like::Base
                            : alike(theirs, ours) ? Like::Ours
                                                  : Like::Own;
    // Only a side with bytes of its own can differ from base where the other does not.
    findTouchedSlots(!oursAlike, theirsLike == Like::Own);
    // Only the records of touched slots are looked at: a table without one is not decoded.
    const auto any = [](const std::vector<bool>& slots) {
      return std::find(slots.begin(), slots.end(), true) != slots.end();
    };
    const data::TableChoice which{any(touched_[0]), any(touched_[1]), any(touched_[2])};
    // A side that left the file as it was shares its tables instead of decoding them again.
    data::decodeObTables(base, decodedBase_, which);
    to_ = &decodedBase_;
    if (!oursAlike) {
      data::decodeObTables(ours, decodedOurs_.emplace(), which);
      to_ = &*decodedOurs_;
    }
    if (theirsLike == Like::Base) {
      tt_ = &decodedBase_;
    } else if (theirsLike == Like::Ours) {
      tt_ = to_;
    } else {
      data::decodeObTables(theirs, decodedTheirs_.emplace(), which);
      tt_ = &*decodedTheirs_;
    }
  }

  static bool alike(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
  }

  FileMerge run() {
    int table = 0;
    forEachRecord([&]<class Record>(Record*) { fields<Record>(touched_[table++]); });
    bytes();
    return std::move(out_);
  }

 private:
  // The slots of each table (in forEachRecord's order) in which a byte of some field differs
  // between the three files, looking at ours and at theirs where asked (a side that holds
  // base's or the other side's bytes needs no look of its own). A record is decoded from its own
  // fields' bytes alone, so only these can hold a changed value; the others need no comparing.
  void findTouchedSlots(bool ours, bool theirs) {
    int table = 0;
    std::array<const char*, 3> records{};
    forEachRecord([&]<class Record>(Record*) {
      records[static_cast<std::size_t>(table)] = TableTraits<Record>::kRecord;
      touched_[static_cast<std::size_t>(table++)].assign(TableTraits<Record>::kSlots + 1, false);
    });
    const ByteMap& map = ByteMap::instance();
    constexpr std::size_t kBlock = 64;
    const auto sameIn = [](std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                           std::size_t at, std::size_t length) {
      return std::memcmp(a.data() + at, b.data() + at, length) == 0;
    };
    for (std::size_t block = 0; block < data::kObFileSize; block += kBlock) {
      const std::size_t length = std::min(kBlock, data::kObFileSize - block);
      if ((!ours || sameIn(o_, b_, block, length)) && (!theirs || sameIn(t_, b_, block, length))) {
        continue;
      }
      for (std::size_t i = block; i < block + length; ++i) {
        if (o_[i] == b_[i] && t_[i] == b_[i]) continue;
        const ByteOwner* owner = map.owner(i);
        if (owner == nullptr) continue;
        for (std::size_t k = 0; k < records.size(); ++k) {
          if (std::strcmp(owner->record, records[k]) == 0) {
            touched_[k][static_cast<std::size_t>(owner->slot)] = true;
          }
        }
      }
    }
  }

  // A field's value merged three ways; the taken side's bytes of the field are copied whole.
  template <class Record>
  void fields(const std::vector<bool>& touched) {
    using T = TableTraits<Record>;
    for (int s = 1; s <= T::kSlots; ++s) {
      if (!touched[static_cast<std::size_t>(s)]) continue;
      const Record& rb = T::of(*tb_)[s];
      const Record& ro = T::of(*to_)[s];
      const Record& rt = T::of(*tt_)[s];
      if (rb == ro && rb == rt) continue;
      for (const Column<Record>& c : columns<Record>()) {
        const bool ob = sameValue(c, ro, rb), tb = sameValue(c, rt, rb), ot = sameValue(c, ro, rt);
        if (ob && tb) continue;  // no value changed: its bytes merge as bytes do
        const std::size_t at = c.offset(s);
        const std::size_t length = c.isName() ? std::size_t{data::Name::kLength} : 1;
        std::fill_n(decided_.begin() + static_cast<std::ptrdiff_t>(at), length, true);
        std::optional<Taken> taken = ot   ? Taken::Ours
                                     : ob ? Taken::Theirs
                                     : tb ? Taken::Ours
                                          : std::optional<Taken>{};
        if (ot) {
          ++out_.alike;
        } else if (taken == Taken::Theirs) {
          ++out_.fromTheirs;
        } else if (taken) {
          ++out_.fromOurs;
        }
        if (!taken) {
          taken = settled();
          (taken ? out_.settled : out_.conflicts)
              .push_back({std::string(T::kRecord) + " " + std::to_string(s) + " \"" +
                              nameCell(rb.Name) + "\" " + c.header,
                          cellOf(c, rb), cellOf(c, ro), cellOf(c, rt)});
          if (!taken) continue;
        }
        if (taken == Taken::Theirs) {
          std::copy_n(t_.begin() + static_cast<std::ptrdiff_t>(at), length,
                      out_.bytes.begin() + static_cast<std::ptrdiff_t>(at));
        }
      }
    }
  }

  std::optional<Taken> settled() const {
    if (settle_ == Settle::Ours) return Taken::Ours;
    if (settle_ == Settle::Theirs) return Taken::Theirs;
    return std::nullopt;
  }

  // Every byte no changed value decided: byte by byte, a missing byte (past a file's end)
  // counting as a value of its own. A byte of a field whose value no side changed (a name's
  // padding) never conflicts: ours is kept.
  void bytes() {
    const std::size_t longest = std::max({b_.size(), o_.size(), t_.size()});
    const auto at = [](std::span<const std::uint8_t> f, std::size_t i) {
      return i < f.size() ? int{f[i]} : -1;
    };
    const std::optional<Taken> size = pick(b_.size(), o_.size(), t_.size());
    std::size_t length = o_.size();
    if (size == Taken::Theirs) {
      length = t_.size();
    } else if (!size) {
      const std::optional<Taken> s = settled();
      if (s == Taken::Theirs) length = t_.size();
      conflictBytes(std::min(o_.size(), t_.size()), longest - 1, "the end of the file", s);
    }
    out_.bytes.resize(length);
    // A run of neighbouring conflicting bytes is one conflict; `runSettled` tells whether the
    // run was settled.
    std::optional<std::size_t> runStart;
    std::optional<Taken> runSettled;
    const auto endRun = [&](std::size_t last) {
      if (runStart) conflictBytes(*runStart, last, "not modelled", runSettled);
      runStart.reset();
    };
    const auto inRun = [&](std::size_t i, std::optional<Taken> how) {
      if (runStart && runSettled != how) endRun(i - 1);
      if (!runStart) runStart = i;
      runSettled = how;
    };
    const ByteMap& map = ByteMap::instance();
    const std::size_t end = std::min(length, longest);
    const std::size_t bothHave = std::min({end, o_.size(), t_.size()});
    for (std::size_t i = 0; i < end; ++i) {
      // Outside a conflict, bytes alike on both sides are passed over a block at a time.
      constexpr std::size_t kBlock = 64;
      while (!runStart && i % kBlock == 0 && i + kBlock <= bothHave &&
             std::memcmp(o_.data() + i, t_.data() + i, kBlock) == 0) {
        i += kBlock;
      }
      if (i >= end) break;
      const int b = at(b_, i), o = at(o_, i), t = at(t_, i);
      // Most bytes are alike on both sides: ours already holds them.
      if (o == t && o >= 0) {
        endRun(i - 1);
        continue;
      }
      if (i < decided_.size() && decided_[i]) continue;
      const bool modelled = i < decided_.size() && map.owner(i) != nullptr;
      std::optional<Taken> taken = pick(b, o, t);
      const bool disputed = !taken && !modelled;
      if (!taken && modelled) taken = Taken::Ours;
      if (!taken) taken = settled();
      const bool conflict =
          !taken || (*taken == Taken::Theirs && t < 0) || (*taken != Taken::Theirs && o < 0);
      if (conflict) {
        inRun(i, std::nullopt);
        continue;
      }
      if (disputed) {
        inRun(i, taken);
      } else {
        endRun(i - 1);
      }
      if (*taken == Taken::Theirs) out_.bytes[i] = static_cast<std::uint8_t>(t);
    }
    endRun(end - 1);
  }

  void conflictBytes(std::size_t first, std::size_t last, const char* what,
                     std::optional<Taken> settledFor) {
    const auto values = [&](std::span<const std::uint8_t> f) {
      std::string text;
      for (std::size_t i = first; i <= last && i < f.size() && i < first + 8; ++i) {
        text += (text.empty() ? "" : " ") + std::to_string(f[i]);
      }
      if (first >= f.size()) return std::string("none");
      if (last - first >= 8) text += " ...";
      return text;
    };
    const std::string where = first == last
                                  ? "byte " + std::to_string(first)
                                  : "bytes " + std::to_string(first) + "-" + std::to_string(last);
    (settledFor ? out_.settled : out_.conflicts)
        .push_back({where + " (" + what + ")", values(b_), values(o_), values(t_)});
  }

  std::span<const std::uint8_t> b_, o_, t_;
  Settle settle_;
  // Only the tables of a side that changed the file are decoded (and cleared first).
  data::Tables decodedBase_;
  std::optional<data::Tables> decodedOurs_, decodedTheirs_;
  const data::Tables* tb_ = &decodedBase_;
  const data::Tables* to_ = nullptr;
  const data::Tables* tt_ = nullptr;
  std::vector<bool> decided_;                 // bytes of a field whose value some side changed
  std::array<std::vector<bool>, 3> touched_;  // by table, then slot (see findTouchedSlots)
  FileMerge out_;
};

}  // namespace

FileMerge mergeObFiles(std::span<const std::uint8_t> base, std::span<const std::uint8_t> ours,
                       std::span<const std::uint8_t> theirs, Settle settle) {
  // Most files of a set are left alone by both sides.
  const bool oursAlike = Merger::alike(base, ours);
  if (oursAlike && Merger::alike(ours, theirs)) {
    FileMerge same;
    same.bytes.assign(ours.begin(), ours.end());
    return same;
  }
  return Merger(base, ours, theirs, settle, oursAlike).run();
}

std::string conflictLine(const Conflict& c) {
  return c.what + ": " + c.base + " -> ours " + c.ours + " / theirs " + c.theirs;
}

}  // namespace ob
