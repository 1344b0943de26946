// Key paths and typed reads and writes of the settings store.
#include "records/settings.h"

#include "platform/registry.h"

namespace solvenna {

// Builds full registry paths from key names and does the typed reads and writes of the settings
// store. The boolean and best-time helpers all go through ReadDword and WriteDword, which use
// SettingsKeyPath, so they touch the settings root alone; LegacyKeyPath serves callers that look
// under the older root themselves. A null registry reads as a missing value and makes a write
// return false.
std::string SettingsKeyPath(std::string_view keyName) {
  std::string path(kSettingsRoot);
  if (!keyName.empty()) {
    path += '\\';
    path += keyName;
  }
  return path;
}

std::string LegacyKeyPath(std::string_view keyName) {
  std::string path(kLegacyRoot);
  if (!keyName.empty()) {
    path += '\\';
    path += keyName;
  }
  return path;
}

std::optional<std::uint32_t> ReadDword(const Registry* registry, std::string_view keyName,
                                       std::string_view value) {
  if (registry == nullptr) return std::nullopt;
  return registry->GetDword(SettingsKeyPath(keyName), value);
}

bool ReadBool(const Registry* registry, std::string_view keyName, std::string_view value,
              bool current) {
  const auto stored = ReadDword(registry, keyName, value);
  // A stored 0 or 2 gives false even when `current` is true; `current` decides just when nothing
  // could be read.
  return stored ? *stored == 1 : current;
}

bool WriteDword(Registry* registry, std::string_view keyName, std::string_view value,
                std::uint32_t data) {
  if (registry == nullptr) return false;
  return registry->SetDword(SettingsKeyPath(keyName), value, data);
}

bool WriteBool(Registry* registry, std::string_view keyName, std::string_view value, bool on) {
  return WriteDword(registry, keyName, value, on ? 1u : 0u);
}

std::uint32_t ReadBestTime(const Registry* registry, std::string_view gameName) {
  // A missing time and a stored 0 look the same to the caller.
  return ReadDword(registry, gameName, "Best time").value_or(0);
}

bool WriteBestTime(Registry* registry, std::string_view gameName, std::uint32_t seconds) {
  return WriteDword(registry, gameName, "Best time", seconds);
}

std::optional<std::string> ReadDirValue(const Registry* registry, std::string_view value) {
  if (registry == nullptr) return std::nullopt;
  return registry->GetString(SettingsKeyPath(kDirKey), value);
}

}  // namespace solvenna
