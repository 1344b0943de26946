// The settings store over one JSON file: {"<key path>": {"<value name>": number | string}, ...}.
#include "platform/registry.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/binary_io.h"

namespace solvenna {

namespace {

using Json = nlohmann::json;

// Keys are found by a folded, normalised path and values by a folded name, while the spelling
// first written is kept beside them for the file. Setters go through Set and MakeKey, and each
// change ends in Written, which marks the store dirty and then either saves at once or leaves that
// to the outermost Batch. Save replaces the file with the output of Text; when that fails, dirty_
// stays set, so the next write tries again. Loading runs the other way through LoadText, which
// builds its keys with the same MakeKey.
constexpr char kSeparator = '\\';

// Folds ASCII letters only, whatever the locale; bytes of multi-byte UTF-8 characters pass
// unchanged, so names that differ in the case of an accented letter stay different names.
std::string Fold(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// The key names of a path, without the empty ones that leading, trailing or doubled separators
// make.
std::vector<std::string_view> SplitPath(std::string_view path) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t end = path.find(kSeparator);
    const std::string_view name = path.substr(0, end);
    if (!name.empty()) names.push_back(name);
    // This test must come before the removal below: npos + 1 wraps to 0, so nothing would be
    // removed and the loop would never end.
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return names;
}

// `\Games\\Yukon\` and `Games\Yukon` both become `Games\Yukon` and so reach the same entry. A path
// without names becomes the empty string, which stands for the root.
std::string NormalisePath(std::string_view path) {
  std::string normal;
  for (std::string_view name : SplitPath(path)) {
    if (!normal.empty()) normal += kSeparator;
    normal += name;
  }
  return normal;
}

// Unicode characters of UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CodePoints(const std::string& text) {
  std::size_t count = 0;
  // For the two bytes C3 A9 the first masks to C0 and counts, the second masks to 80 and does not,
  // giving one character.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// `text` fit for a one-line message: control characters (a line break in a key name) and, when
// `asciiOnly`, every byte above ASCII (the parser quotes ill-formed UTF-8 as it read it) become
// '?'.
std::string Printable(std::string_view text, bool asciiOnly) {
  std::string printable(text);
  for (char& c : printable) {
    // Where char is signed, bytes above 0x7F are negative and would pass the test for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (asciiOnly && byte >= 0x80)) c = '?';
  }
  return printable;
}

}  // namespace

Registry::Batch::Batch(Registry* registry) : registry_(registry) {
  if (registry_ != nullptr) ++registry_->batchDepth_;
}

bool Registry::Batch::Commit() {
  Registry* const registry = registry_;
  // Cleared before anything else, so that the destructor's Commit after an early one cannot lower
  // the depth a second time.
  registry_ = nullptr;
  if (registry == nullptr) return true;
  if (--registry->batchDepth_ > 0) return !registry->failing_;
  // Passes false because the writes inside the batch have already set dirty_; a batch that changed
  // nothing therefore leaves the file alone.
  return registry->Written(false);
}

Registry::Registry(std::filesystem::path file) : file_(std::move(file)) {
  if (!file_.empty()) {
    // A bare file name has an empty parent path, so the current directory is searched instead.
    RemoveLeftoverTemporaries(file_.has_parent_path() ? file_.parent_path() : ".",
                              file_.filename().native());
  }
  Load();
}

Registry::~Registry() {
  if (batchDepth_ == 0 && dirty_) Save();
}

void Registry::SetWriteFailureHandler(WriteFailureHandler handler) {
  onWriteFailure_ = std::move(handler);
  if (onWriteFailure_ && !untoldFailure_.empty()) {
    // The message is taken out and the member emptied before the call, so a handler that writes to
    // the store, and fails again, does not meet the old text.
    const std::string message = std::move(untoldFailure_);
    untoldFailure_.clear();
    onWriteFailure_(message);
  }
}

const Registry::Key* Registry::FindKey(std::string_view keyPath) const {
  const auto it = keys_.find(Fold(NormalisePath(keyPath)));
  return it == keys_.end() ? nullptr : &it->second;
}

Registry::Key& Registry::MakeKey(std::string_view keyPath) {
  // Every ancestor gets its own entry; a new key is spelled as its parent is, plus its own name as
  // this call writes it.
  std::string folded, spelled;
  Key* key = nullptr;
  const std::vector<std::string_view> names = SplitPath(keyPath);
  // Values of the root live under the empty name; the loop below would not run for it and would
  // leave `key` null.
  if (names.empty()) return keys_[std::string()];
  for (std::string_view name : names) {
    if (!folded.empty()) folded += kSeparator;
    folded += Fold(name);
    // If `Games` is stored, a call with `games\Yukon` finds it under `games` and adds
    // `games\yukon`, spelled `Games\Yukon`. Map entries do not move when others are added, so the
    // returned reference stays valid.
    auto [it, added] = keys_.try_emplace(folded);
    if (added) {
      it->second.path =
          spelled.empty() ? std::string(name) : spelled + kSeparator + std::string(name);
    }
    key = &it->second;
    spelled = key->path;
  }
  return *key;
}

bool Registry::KeyExists(std::string_view keyPath) const {
  const std::string folded = Fold(NormalisePath(keyPath));
  // Every key's parents have entries of their own (MakeKey, also when loading), so a key with a
  // key below it is always found here.
  return folded.empty() || keys_.contains(folded);
}

bool Registry::CreateKey(std::string_view keyPath) {
  if (SplitPath(keyPath).empty()) return true;  // the root always exists
  // MakeKey only ever adds entries, so a different count means that the key or one of its parents
  // is new.
  const std::size_t before = keys_.size();
  MakeKey(keyPath);
  return Written(keys_.size() != before);
}

const Registry::Value* Registry::FindValue(std::string_view keyPath, std::string_view name) const {
  const Key* key = FindKey(keyPath);
  if (key == nullptr) return nullptr;
  const auto it = key->values.find(Fold(name));
  return it == key->values.end() ? nullptr : &it->second.second;
}

std::optional<std::uint32_t> Registry::GetDword(std::string_view keyPath,
                                                std::string_view name) const {
  const Value* value = FindValue(keyPath, name);
  // A value of the other type gives null here and reads as missing; nothing is converted.
  const auto* number = value != nullptr ? std::get_if<std::uint32_t>(value) : nullptr;
  return number != nullptr ? std::optional(*number) : std::nullopt;
}

std::optional<std::string> Registry::GetString(std::string_view keyPath,
                                               std::string_view name) const {
  const Value* value = FindValue(keyPath, name);
  const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  // Counts characters, not bytes: 254 two-byte letters take 508 bytes and still read.
  if (text == nullptr || CodePoints(*text) > kMaxStringChars) return std::nullopt;
  return *text;
}

bool Registry::Set(std::string_view keyPath, std::string_view name, Value value) {
  // `value` is copied, not moved, because it is compared below. For a name already present
  // try_emplace changes nothing, so the first spelling stays. A new key always brings a new value,
  // so `added` covers that case too.
  auto [it, added] = MakeKey(keyPath).values.try_emplace(Fold(name), std::string(name), value);
  Value& stored = it->second.second;
  const bool changed = added || stored != value;
  if (changed) stored = std::move(value);
  return Written(changed);
}

bool Registry::SetDword(std::string_view keyPath, std::string_view name, std::uint32_t value) {
  return Set(keyPath, name, value);
}

bool Registry::SetString(std::string_view keyPath, std::string_view name, std::string_view value) {
  return Set(keyPath, name, std::string(value));
}

bool Registry::DeleteValue(std::string_view keyPath, std::string_view name) {
  const auto key = keys_.find(Fold(NormalisePath(keyPath)));
  // Uses find, not MakeKey, so deleting never creates a key. The key itself stays even when its
  // last value goes.
  if (key == keys_.end() || key->second.values.erase(Fold(name)) == 0) return false;
  return Written(true);
}

bool Registry::Written(bool changed) {
  if (changed) dirty_ = true;
  if (batchDepth_ > 0) return !failing_;
  // dirty_ may still be set from a failed save, in which case even a write that changed nothing
  // tries again.
  return !dirty_ || Save();
}

bool Registry::LoadText(std::string_view text, std::string* problem) {
  keys_.clear();
  // An empty result means success, so each failure must return some text.
  auto read = [this, text]() -> std::string {
    Json root;
    try {
      root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
      // A syntax error, or a number too large for any type (out_of_range). what() starts with
      // "[json.exception.parse_error.N] ", of no use to the reader.
      const std::string_view what = e.what();
      const std::size_t start = what.find("] ");
      return "is not valid JSON: " +
             Printable(start == std::string_view::npos ? what : what.substr(start + 2), true);
    }
    if (!root.is_object()) return "is not a JSON object";
    for (const auto& [path, values] : root.items()) {
      if (!values.is_object()) {
        return "has key \"" + Printable(path, false) + "\" that is not an object";
      }
      Key& key = MakeKey(path);
      for (const auto& [name, value] : values.items()) {
        // Names differing only in case are one value: the first spelling, the last value.
        Value& stored =
            key.values.try_emplace(Fold(name), name, std::uint32_t{0}).first->second.second;
        // The entry holds 0 as a placeholder until one of these branches sets it, or the whole
        // store is cleared on failure.
        if (value.is_string()) {
          stored = value.get<std::string>();
        } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= 0xFFFFFFFFu) {
          stored = static_cast<std::uint32_t>(value.get<std::uint64_t>());
        } else {
          // Negative numbers, fractions, true, null and 4294967296 all end here, and one such
          // value rejects the whole text.
          return "has value \"" + Printable(name, false) + "\" of key \"" + Printable(path, false) +
                 "\" that is neither a string nor a number 0..4294967295";
        }
      }
    }
    return {};
  };
  std::string found = read();
  if (found.empty()) return true;
  // Drops the keys read before the fault, so that a half-read store is never used.
  keys_.clear();
  if (problem != nullptr) *problem = std::move(found);
  return false;
}

void Registry::Load() {
  if (file_.empty()) return;
  std::error_code ec;
  // Only a file known to be missing returns quietly; any other status goes on to the read, whose
  // failure is reported.
  if (std::filesystem::status(file_, ec).type() == std::filesystem::file_type::not_found) return;

  const std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(file_);
  std::string problem = "cannot be read";
  if (bytes &&
      LoadText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
               &problem)) {
    return;
  }
  keys_.clear();
  // The next save writes to the same path and would replace the unreadable file, so it is moved
  // out of the way first.
  const std::optional<std::filesystem::path> aside = KeepAside(file_);
  std::cerr << "solvenna: settings file " << file_ << ' ' << problem << "; "
            << (aside ? "moved it to " + aside->string()
                      : "could not move it aside (" + std::string(std::strerror(errno)) + ")")
            << ", starting from defaults\n";
}

std::string Registry::Text() const {
  Json root = Json::object();
  for (const auto& [folded, key] : keys_) {
    Json values = Json::object();
    for (const auto& [foldedName, entry] : key.values) {
      const auto& [name, value] = entry;
      if (const auto* number = std::get_if<std::uint32_t>(&value)) {
        values[name] = *number;
      } else {
        values[name] = std::get<std::string>(value);
      }
    }
    // Keys without values are written too, as empty objects, so that they still exist after
    // loading.
    root[key.path] = std::move(values);
  }
  // Invalid UTF-8 handed to SetString is written as U+FFFD rather than failing the whole save.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool Registry::Save() {
  if (!file_.empty()) {
    // Counted before the attempt, so failed tries are included.
    ++fileWrites_;
    const std::string text = Text();
    std::error_code ec;
    // The error code is not looked at: without the directory the write below fails and reports the
    // reason.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(file_, std::vector<std::uint8_t>(text.begin(), text.end()), &error)) {
      // Tested before the flag is set, so only the first failure in a row is reported. dirty_
      // stays true.
      if (!failing_) ReportFailure(error);
      failing_ = true;
      return false;
    }
  }
  dirty_ = false;
  failing_ = false;
  // The file has caught up, so a handler set from now on need not hear of the earlier failure.
  untoldFailure_.clear();
  return true;
}

void Registry::ReportFailure(const std::string& error) {
  std::cerr << "solvenna: cannot save the settings file " << file_ << " (" << error
            << "); the changes are kept while the program runs and saved at the next write that "
               "succeeds\n";
  const std::string message = "The settings could not be saved to " + file_.string() + ":\n" +
                              error +
                              "\n\nStatistics and options are kept while the program runs and "
                              "are saved as soon as writing the file works again.";
  if (onWriteFailure_) {
    onWriteFailure_(message);
  } else {
    untoldFailure_ = message;
  }
}

}  // namespace solvenna
