// Skin value lookup with the high-resolution variants.
#include "render/skin.h"

#include "catalogue/settings.h"
#include "platform/registry.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace solvenna {

bool highResolution = false;

namespace {

constexpr std::array kSuffixedNames = {
    skin::kCards,      skin::kPiles,          skin::kMenu,     skin::kButtons,
    skin::kMsgBox,     skin::kPopupMenuItems, skin::kTable,    skin::kWinSprite,
    skin::kLoseSprite, skin::kWinText,        skin::kLoseText, skin::kDeck,
};

// Value names are compared as the settings store compares them.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string LookupName(std::string_view name, bool withSuffix) {
  std::string lookup(name);
  if (withSuffix && highResolution) lookup += skin::kResolutionSuffix;
  return lookup;
}

}  // namespace

bool TakesResolutionSuffix(std::string_view name) {
  return std::any_of(kSuffixedNames.begin(), kSuffixedNames.end(),
                     [name](std::string_view known) { return SameName(known, name); });
}

std::string SkinValueName(std::string_view name) {
  return LookupName(name, TakesResolutionSuffix(name));
}

std::optional<std::string> SkinPath(const Registry* registry, std::string_view name,
                                    bool withSuffix) {
  if (registry == nullptr) return std::nullopt;
  return registry->GetString(SettingsKeyPath(kDirKey), LookupName(name, withSuffix));
}

std::optional<std::string> SkinPath(const Registry* registry, std::string_view name) {
  return SkinPath(registry, name, TakesResolutionSuffix(name));
}

std::optional<std::string> ChosenPicturePath(const Registry* registry, std::string_view name) {
  if (registry == nullptr) return std::nullopt;
  std::optional<std::string> path =
      registry->GetString(SettingsKeyPath(""), LookupName(name, TakesResolutionSuffix(name)));
  if (path && path->empty()) return std::nullopt;
  return path;
}

}  // namespace solvenna
