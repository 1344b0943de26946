// Declared trailer fields: writing, checked reading, applying.
#include "framework/trailer.h"

#include <algorithm>
#include <utility>

namespace solvenna {

TrailerFields& TrailerFields::Field(std::int32_t& value, std::int32_t min, std::int32_t max) {
  // Only the address is kept, so the bound variable must outlive this object and stay where it is.
  std::int32_t* p = &value;
  fields_.push_back(Word{
      [p] { return *p; }, [p](std::int32_t v) { *p = v; }, min, max, false, {}, false, nullptr});
  return *this;
}

TrailerFields& TrailerFields::Field(std::function<std::int32_t()> get,
                                    std::function<void(std::int32_t)> set, std::int32_t min,
                                    std::int32_t max) {
  fields_.push_back(Word{std::move(get), std::move(set), min, max, false, {}, false, nullptr});
  return *this;
}

TrailerFields& TrailerFields::OneOf(std::int32_t& value,
                                    std::initializer_list<std::int32_t> allowed) {
  // Declares the word with the full range; the list then narrows the word just added, which is why
  // it goes to back().
  Field(value);
  fields_.back().allowed.assign(allowed.begin(), allowed.end());
  return *this;
}

TrailerFields& TrailerFields::OneOf(std::function<std::int32_t()> get,
                                    std::function<void(std::int32_t)> set,
                                    std::initializer_list<std::int32_t> allowed) {
  Field(std::move(get), std::move(set));
  fields_.back().allowed.assign(allowed.begin(), allowed.end());
  return *this;
}

TrailerFields& TrailerFields::Reserved(std::int32_t written) {
  fields_.push_back(
      Word{[written] { return written; }, nullptr, kMin, kMax, true, {}, false, nullptr});
  return *this;
}

TrailerFields& TrailerFields::ScoreOnly(std::function<bool()> when) {
  // Marks the last declared word, so it must follow that declaration directly; with no words yet
  // it does nothing.
  if (!fields_.empty()) {
    fields_.back().scoreOnly = true;
    fields_.back().scoreOnlyWhen = std::move(when);
  }
  return *this;
}

std::vector<bool> TrailerFields::ScoreOnlyWords() const {
  std::vector<bool> words;
  words.reserve(fields_.size());
  for (const Word& w : fields_) {
    // The condition is evaluated on each call, so the answer can change during a game. Reserved
    // words always count, since reading ignores their value.
    words.push_back(w.reserved || (w.scoreOnly && (!w.scoreOnlyWhen || w.scoreOnlyWhen())));
  }
  return words;
}

TrailerFields& TrailerFields::Check(
    std::function<bool(const std::vector<std::int32_t>& words)> rule) {
  checks_.push_back(std::move(rule));
  return *this;
}

void TrailerFields::Write(BinaryWriter& out) const {
  // No count or tag is written with the words, so changing the declaration order changes the file
  // layout.
  for (const Word& w : fields_) out.PutInt32(w.get());
}

bool TrailerFields::Read(BinaryReader& in) {
  // Dropped first, so a failed Read cannot leave an earlier file's words for Apply.
  read_.clear();
  std::vector<std::int32_t> words;
  words.reserve(fields_.size());
  for (const Word& w : fields_) {
    std::int32_t v = 0;
    if (!in.GetInt32(v)) return false;
    if (!w.reserved && (v < w.min || v > w.max)) return false;
    if (!w.allowed.empty() && std::find(w.allowed.begin(), w.allowed.end(), v) == w.allowed.end()) {
      return false;
    }
    words.push_back(v);
  }
  // Rules run after the loop so that they can index any word by its declared position.
  for (const auto& rule : checks_) {
    if (!rule(words)) return false;
  }
  read_ = std::move(words);
  return true;
}

void TrailerFields::Apply() {
  // After a failed Read this compares, say, 0 words with 4 fields and leaves the game untouched.
  if (read_.size() != fields_.size()) return;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // Reserved words have no setter and are skipped.
    if (fields_[i].set) fields_[i].set(read_[i]);
  }
  read_.clear();
}

}  // namespace solvenna
