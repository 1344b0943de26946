// The layout of the settings store: key paths under the settings root, booleans, best times and
// the skin/folder values of key "Dir".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solvenna {

class Registry;

constexpr std::string_view kSettingsRoot = "Software\\Brightfold\\Solvenna";
// Statistics of an earlier version, read only when the key under the root is missing.
constexpr std::string_view kLegacyRoot = "Software\\Tarvik\\Solvenna";
constexpr std::string_view kDirKey = "Dir";

// The root itself for an empty name, else root + "\" + name.
std::string SettingsKeyPath(std::string_view keyName);
std::string LegacyKeyPath(std::string_view keyName);

// A stored boolean is on only when it is exactly 1. Missing (or no store): `current` stays.
bool ReadBool(const Registry* registry, std::string_view keyName, std::string_view value,
              bool current);
std::optional<std::uint32_t> ReadDword(const Registry* registry, std::string_view keyName,
                                       std::string_view value);
bool WriteDword(Registry* registry, std::string_view keyName, std::string_view value,
                std::uint32_t data);
bool WriteBool(Registry* registry, std::string_view keyName, std::string_view value, bool on);

// "Best time" in seconds, 0 when none.
std::uint32_t ReadBestTime(const Registry* registry, std::string_view gameName);
bool WriteBestTime(Registry* registry, std::string_view gameName, std::uint32_t seconds);

// A string value of key "Dir" ("Save", "Help", skin pictures); missing when absent or too long.
std::optional<std::string> ReadDirValue(const Registry* registry, std::string_view value);

}  // namespace solvenna
