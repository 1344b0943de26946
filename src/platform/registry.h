// The settings store: a tree of keys holding DWORD and string values, names compared without
// regard to case, kept in one JSON file that is replaced atomically after every change (or once
// for a batch of changes).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

  // Holds the writes made while it lives in memory and saves them in one write of the file when
  // it ends, so that values that belong together (a result's counters and streaks, a dialog's
  // options) never reach the file apart. Batches nest: an inner one's end saves nothing, the
  // outermost saves all.
  class Batch {
   public:
    explicit Batch(Registry* registry);  // null: no store, nothing to do
    explicit Batch(Registry& registry) : Batch(&registry) {}
    ~Batch() { Commit(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Ends the batch early; later calls do nothing and return true. The outermost batch returns
    // whether the file now holds every change; an inner one false only while saving fails.
    bool Commit();

   private:
    Registry* registry_;
  };

  // Told once, with a message for the player, when saving the file starts failing; not again
  // until a save has succeeded.
  using WriteFailureHandler = std::function<void(const std::string& message)>;

  // A store that lives in memory only (tests, tools).
  Registry() = default;
  // A store backed by `file`. A missing file is an empty store; an unreadable or malformed one is
  // renamed aside (".bad", then ".bad.1", ".bad.2", ... so no earlier copy is overwritten),
  // reported once on standard error, and the store starts empty. Temporary files that a killed
  // save left beside `file` are removed.
  explicit Registry(std::filesystem::path file);
  // Makes a last attempt at saving what a failed save left in memory only.
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  Registry(Registry&&) = default;
  Registry& operator=(Registry&&) = default;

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

  // Writers create the key (and its parents) and save at once, or at the end of the batch. A
  // write that changes nothing saves nothing, unless an earlier save failed: every write tries
  // again. False when saving failed (inside a batch: while saving fails); the value is still held
  // in memory and reaches the file with the next save that succeeds.
  bool SetDword(std::string_view keyPath, std::string_view name, std::uint32_t value);
  bool SetString(std::string_view keyPath, std::string_view name, std::string_view value);
  bool DeleteValue(std::string_view keyPath, std::string_view name);

  // Failures are reported on standard error and to `handler` (a handler set while a failure
  // nobody has been told of is outstanding hears of it at once). Null: standard error only.
  void SetWriteFailureHandler(WriteFailureHandler handler);
  // True while the file lacks changes because the last save failed.
  bool WriteFailing() const { return failing_; }
  // How many times the file has been written (or a write tried) since the store was opened.
  std::uint64_t FileWrites() const { return fileWrites_; }

  // The store as the file's text.
  std::string Text() const;
  // The same keys and values, spelled the same.
  bool operator==(const Registry& other) const { return keys_ == other.keys_; }

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<std::uint32_t, std::string>;
  struct Key {
    std::string path;                                             // as first written
    std::map<std::string, std::pair<std::string, Value>> values;  // folded name -> (name, value)
    bool operator==(const Key&) const = default;
  };

  const Key* FindKey(std::string_view keyPath) const;
  const Value* FindValue(std::string_view keyPath, std::string_view name) const;
  Key& MakeKey(std::string_view keyPath);
  bool Set(std::string_view keyPath, std::string_view name, Value value);
  void Load();
  // After a write: saves now unless a batch is open; `changed` says whether the write changed
  // the store.
  bool Written(bool changed);
  bool Save();
  void ReportFailure(const std::string& message);

  std::filesystem::path file_;
  std::map<std::string, Key> keys_;  // folded path -> key
  int batchDepth_ = 0;
  bool dirty_ = false;    // the file lacks changes held here
  bool failing_ = false;  // the last save failed
  std::uint64_t fileWrites_ = 0;
  WriteFailureHandler onWriteFailure_;
  std::string untoldFailure_;  // a failure no handler has heard of yet
};

}  // namespace solvenna
