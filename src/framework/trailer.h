// Saved-game trailers as declared fields: a family lists the 32-bit words it appends after the
// piles, each bound to the member it comes from and the range a game can have written. The
// framework writes them, reads and range-checks them without touching the game, and applies
// them only once the whole file was read.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

#include "platform/binary_io.h"

namespace solvenna {

class TrailerFields {
 public:
  static constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  static constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

  // A word kept in `value`, refused on reading outside min..max.
  TrailerFields& Field(std::int32_t& value, std::int32_t min = kMin, std::int32_t max = kMax);
  // A word computed on writing and handed to `set` on applying (a pile's shown count, say).
  TrailerFields& Field(std::function<std::int32_t()> get, std::function<void(std::int32_t)> set,
                       std::int32_t min = kMin, std::int32_t max = kMax);
  // A word refused on reading unless it is one of `allowed` (a suit count of 1, 2 or 4, say).
  TrailerFields& OneOf(std::int32_t& value, std::initializer_list<std::int32_t> allowed);
  TrailerFields& OneOf(std::function<std::int32_t()> get, std::function<void(std::int32_t)> set,
                       std::initializer_list<std::int32_t> allowed);
  // A word written as `written` and ignored on reading.
  TrailerFields& Reserved(std::int32_t written = 0);
  // The word declared last only keeps a score, or a count that no rule reads while `when` holds
  // (always, without `when`): two tables that differ only there play alike, and the solver takes
  // them for one.
  TrailerFields& ScoreOnly(std::function<bool()> when = nullptr);
  // A rule across the words (one bounded by another), given the words read in declared order
  // once each is in its own range; false refuses the file.
  TrailerFields& Check(std::function<bool(const std::vector<std::int32_t>& words)> rule);

  bool IsEmpty() const { return fields_.empty(); }
  // For each word in declared order: does it only keep a score now?
  std::vector<bool> ScoreOnlyWords() const;
  void Write(BinaryWriter& out) const;
  // Reads every word and checks its range; nothing of the game changes. False: short or out of
  // range, and nothing is kept for Apply.
  bool Read(BinaryReader& in);
  // Hands the words of the last successful Read to their members.
  void Apply();

 private:
  struct Word {
    std::function<std::int32_t()> get;
    std::function<void(std::int32_t)> set;
    std::int32_t min;
    std::int32_t max;
    bool reserved;
    std::vector<std::int32_t> allowed;  // empty: any value in min..max
    bool scoreOnly = false;
    std::function<bool()> scoreOnlyWhen;  // null: always, once scoreOnly is set
  };
  std::vector<Word> fields_;
  std::vector<std::function<bool(const std::vector<std::int32_t>&)>> checks_;
  std::vector<std::int32_t> read_;
};

}  // namespace solvenna
