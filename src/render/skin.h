// Where the skin pictures live: value names, their high-resolution variants and the lookup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace solvenna {

class Registry;

// Set by the shell before any picture is read: true on the double-size screen, whose pictures
// are the "-VGA" variants.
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
constexpr std::string_view kResolutionSuffix = "-VGA";
}  // namespace skin

// Whether the value `name` has a "-VGA" variant: every picture and the card-back folder and
// choice do; "Background", "Help" and "Save" do not (nor does an unknown name).
bool TakesResolutionSuffix(std::string_view name);

// The value name `name` is stored under: with "-VGA" appended when it takes the suffix and
// highResolution is true.
std::string SkinValueName(std::string_view name);

// The value `name` of key "Dir", looked up with "-VGA" appended when `withSuffix` and
// highResolution are both true. The plain name is never tried in place of a missing variant.
// Nothing when the key or the value is missing or too long.
std::optional<std::string> SkinPath(const Registry* registry, std::string_view name,
                                    bool withSuffix);
// The same with the suffix decided by TakesResolutionSuffix.
std::optional<std::string> SkinPath(const Registry* registry, std::string_view name);

// The player's chosen picture `name` ("Deck" or "Background") under the settings root, with the
// suffix rule of TakesResolutionSuffix. Nothing when missing, too long or empty (empty means the
// built-in look).
std::optional<std::string> ChosenPicturePath(const Registry* registry, std::string_view name);

}  // namespace solvenna
