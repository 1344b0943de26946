// Skin value lookup with the high-resolution variants.
#include "render/skin.h"

#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "render/picture_scale.h"
#include "render/sprite.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace solvenna {

// Turns a picture's base name into registry value names for the current display scale, finds the
// matching paths and loads the first usable picture. PictureScale combines this flag with
// displayScale, and the lookups take their suffixes from it, so changing either one changes which
// values are read and written. Lookups may fall back from scale 3 or 4 to scale 2;
// LoadScaledPicture then enlarges what it finds to the current scale.
bool highResolution = false;

namespace {

// A name missing from this list is looked up without a suffix at every scale.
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

std::string LookupName(std::string_view name, bool withSuffix, int scale) {
  std::string lookup(name);
  if (withSuffix) lookup += ResolutionSuffix(scale);
  return lookup;
}

std::string LookupName(std::string_view name, bool withSuffix) {
  return LookupName(name, withSuffix, PictureScale());
}

// The scales whose pictures may stand in for those of PictureScale, best first.
std::vector<int> ScalesToTry(bool withSuffix) {
  const int scale = PictureScale();
  if (!withSuffix || scale <= 2) return {scale};
  return {scale, 2};
}

std::optional<std::string> FirstValue(const Registry* registry, const std::string& key,
                                      std::string_view name, bool withSuffix) {
  if (registry == nullptr) return std::nullopt;
  for (const int scale : ScalesToTry(withSuffix)) {
    if (auto value = registry->GetString(key, LookupName(name, withSuffix, scale))) return value;
  }
  return std::nullopt;
}

}  // namespace

// Any scale other than 1, 2 or 3 gets the scale 4 suffix.
std::string_view ResolutionSuffix(int scale) {
  switch (scale) {
    case 1:
      return {};
    case 2:
      return skin::kResolutionSuffix;
    case 3:
      return skin::kScale3Suffix;
    default:
      return skin::kScale4Suffix;
  }
}

// With the flag set the result is at least 2, even if displayScale is 1.
int PictureScale() { return highResolution ? std::clamp(displayScale, 2, kMaxDisplayScale) : 1; }

bool TakesResolutionSuffix(std::string_view name) {
  return std::any_of(kSuffixedNames.begin(), kSuffixedNames.end(),
                     [name](std::string_view known) { return SameName(known, name); });
}

// Gives the name for the current scale alone, without the fallback of the lookups, so a choice is
// stored under its own scale.
std::string SkinValueName(std::string_view name) {
  return LookupName(name, TakesResolutionSuffix(name));
}

std::optional<std::string> SkinPath(const Registry* registry, std::string_view name,
                                    bool withSuffix) {
  return FirstValue(registry, SettingsKeyPath(kDirKey), name, withSuffix);
}

std::optional<std::string> SkinPath(const Registry* registry, std::string_view name) {
  return SkinPath(registry, name, TakesResolutionSuffix(name));
}

std::optional<std::string> ChosenPicturePath(const Registry* registry, std::string_view name) {
  if (registry == nullptr) return std::nullopt;
  std::optional<std::string> path =
      FirstValue(registry, SettingsKeyPath(""), name, TakesResolutionSuffix(name));
  if (path && path->empty()) return std::nullopt;
  return path;
}

std::vector<PictureSource> PictureSources(const Registry* registry, std::string_view name,
                                          bool chosen) {
  std::vector<PictureSource> sources;
  if (registry == nullptr) return sources;
  const bool withSuffix = TakesResolutionSuffix(name);
  const std::string key = SettingsKeyPath(chosen ? "" : kDirKey);
  for (const int scale : ScalesToTry(withSuffix)) {
    auto value = registry->GetString(key, LookupName(name, withSuffix, scale));
    if (!value || (chosen && value->empty())) continue;
    // A name without variants is marked with the current scale, so LoadScaledPicture uses its
    // picture at the size it has.
    sources.push_back(PictureSource{std::move(*value), withSuffix ? scale : PictureScale()});
  }
  return sources;
}

bool LoadScaledPicture(Sprite& sprite, const std::vector<PictureSource>& sources,
                       const PictureShape& shape) {
  const int scale = PictureScale();
  for (const PictureSource& source : sources) {
    // Reading into a local sprite leaves the caller's untouched when a source fails.
    Sprite read;
    if (!read.LoadFile(source.path)) continue;
    if (source.scale != scale) {
      PictureShape own = shape;
      // The frame width is given at scale 1 and the file is drawn at source.scale. A frame of 71
      // is 142 wide in a scale 2 file, and enlarging by 4/2 makes it 284. A width of 0 stays 0,
      // meaning one frame.
      own.cellWidth = shape.cellWidth * source.scale;
      Bitmap larger = EnlargeSmooth(read.Picture(), scale, source.scale, own);
      if (larger.IsNull()) continue;
      sprite.SetPicture(std::move(larger));
    } else {
      sprite.SetPicture(std::move(read.Picture()));
    }
    return true;
  }
  return false;
}

}  // namespace solvenna
