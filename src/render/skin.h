// Where the skin pictures live: value names, their high-resolution variants and the lookup.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solvenna {

class Registry;

// Set by the shell before any picture is read: true from display scale 2 up, whose pictures are
// the "-VGA" variants (scale 2) and the "-S3" and "-S4" ones (scales 3 and 4).
extern bool highResolution;

// Value names of the skin key "Dir" (and, for "Deck" and "Background", of the player's choices
// directly under the settings root).
namespace skin {
constexpr std::string_view kCards = "Cards";
constexpr std::string_view kPiles = "Piles";
constexpr std::string_view kMenu = "Menu";
constexpr std::string_view kButtons = "Buttons";
constexpr std::string_view kMsgBox = "MsgBox";
constexpr std::string_view kPopupMenuItems = "PopupMenuItems";
constexpr std::string_view kTable = "Table";
constexpr std::string_view kWinSprite = "WinSprite";
constexpr std::string_view kLoseSprite = "LoseSprite";
constexpr std::string_view kWinText = "WinText";
constexpr std::string_view kLoseText = "LoseText";
constexpr std::string_view kDeck = "Deck";
constexpr std::string_view kBackground = "Background";
constexpr std::string_view kHelp = "Help";
constexpr std::string_view kSave = "Save";
constexpr std::string_view kTextColour = "TextColor";
constexpr std::string_view kAnimation = "Animation";
constexpr std::string_view kShowWinnability = "ShowWinnability";
constexpr std::string_view kWinnableDealsOnly = "WinnableDealsOnly";
constexpr std::string_view kResolutionSuffix = "-VGA";
constexpr std::string_view kScale3Suffix = "-S3";
constexpr std::string_view kScale4Suffix = "-S4";
}  // namespace skin

struct PictureShape;
class Sprite;

// The suffix of the pictures drawn for display scale `scale`: none, "-VGA", "-S3", "-S4".
std::string_view ResolutionSuffix(int scale);
// The scale whose pictures are in use: 1 without highResolution, else displayScale (at least 2).
int PictureScale();

// Whether the value `name` has a "-VGA" variant: every picture and the card-back folder and
// choice do; "Background", "Help" and "Save" do not (nor does an unknown name).
bool TakesResolutionSuffix(std::string_view name);

// The value name `name` is stored under: with "-VGA" appended when it takes the suffix and
// highResolution is true.
std::string SkinValueName(std::string_view name);

// The value `name` of key "Dir", looked up with the suffix of PictureScale appended when
// `withSuffix` is true. At scales 3 and 4 a missing value is looked up as the "-VGA" one; the
// plain name is never tried in place of a missing variant. Nothing when the key or the value is
// missing or too long.
std::optional<std::string> SkinPath(const Registry* registry, std::string_view name,
                                    bool withSuffix);
// The same with the suffix decided by TakesResolutionSuffix.
std::optional<std::string> SkinPath(const Registry* registry, std::string_view name);

// The player's chosen picture `name` ("Deck" or "Background") under the settings root, with the
// suffix rule of TakesResolutionSuffix. Nothing when missing, too long or empty (empty means the
// built-in look).
std::optional<std::string> ChosenPicturePath(const Registry* registry, std::string_view name);

// A place a picture may be read from, with the display scale it was drawn for.
struct PictureSource {
  std::string path;
  int scale = 1;
};
// Where the picture `name` of key "Dir" (or, with `chosen`, the player's choice under the root)
// may be read, best first: the variant of PictureScale, then at scales 3 and 4 the "-VGA" one.
std::vector<PictureSource> PictureSources(const Registry* registry, std::string_view name,
                                          bool chosen = false);
// Reads the first of `sources` that decodes into `sprite`, enlarged smoothly to the current
// picture scale when it was drawn for a smaller one (`shape.cellWidth` is given at scale 1).
// False (sprite unchanged) when none does.
bool LoadScaledPicture(Sprite& sprite, const std::vector<PictureSource>& sources,
                       const PictureShape& shape);

}  // namespace solvenna
