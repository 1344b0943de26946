// The settings store: a tree of keys holding DWORD and string values, names compared without
// regard to case, kept in one JSON file that is rewritten atomically after every change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace solvenna {

class Registry {
 public:
  // Strings longer than this many characters read as missing.
  static constexpr std::size_t kMaxStringChars = 254;

  // A store that lives in memory only (tests, tools).
  Registry() = default;
  // A store backed by `file`. A missing file is an empty store; an unreadable or malformed one is
  // renamed aside with a ".bad" suffix, reported once on standard error, and the store starts
  // empty.
  explicit Registry(std::filesystem::path file);

  // Replaces the whole store by the JSON `text` (the file format), in memory only. False (store
  // empty, the reason in `problem`) when the text is malformed.
  bool LoadText(std::string_view text, std::string* problem = nullptr);

  // A key exists when it, or any key below it, was created. Paths use '\' between key names.
  bool KeyExists(std::string_view keyPath) const;
  // Creates the key and every parent. False only when the store could not be saved.
  bool CreateKey(std::string_view keyPath);

  std::optional<std::uint32_t> GetDword(std::string_view keyPath, std::string_view name) const;
  // Missing when absent, not a string, or longer than kMaxStringChars characters.
  std::optional<std::string> GetString(std::string_view keyPath, std::string_view name) const;

  // Writers create the key (and its parents) and save at once. False when saving failed; the value
  // is still held in memory.
  bool SetDword(std::string_view keyPath, std::string_view name, std::uint32_t value);
  bool SetString(std::string_view keyPath, std::string_view name, std::string_view value);
  bool DeleteValue(std::string_view keyPath, std::string_view name);

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<std::uint32_t, std::string>;
  struct Key {
    std::string path;                                             // as first written
    std::map<std::string, std::pair<std::string, Value>> values;  // folded name -> (name, value)
  };

  const Key* FindKey(std::string_view keyPath) const;
  const Value* FindValue(std::string_view keyPath, std::string_view name) const;
  Key& MakeKey(std::string_view keyPath);
  void Load();
  bool Save() const;

  std::filesystem::path file_;
  std::map<std::string, Key> keys_;  // folded path -> key
};

}  // namespace solvenna
