// Tests of the skin value lookup: high-resolution variants, plain names, too-long values.
#include "render/skin.h"

#include <gtest/gtest.h>

#include "fake_skin.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace solvenna {
namespace {

// Checks which registry value supplies a picture's path and when there is none. SkinPath looks in
// the "Dir" key and ChosenPicturePath in the settings root; both read the name with "-VGA" added
// when the global highResolution is set and the name has such a variant. The tests write values
// into a registry, set the global, then compare the returned path, where nullopt means no usable
// value. The fixture resets highResolution around each test, since a value left set would change
// later lookups.
class SkinPathTest : public SkinTest {};

struct LookupCase {
  const char* what;
  bool highRes;
  std::map<std::string, std::string> dirValues;
  std::optional<std::string> cards;  // SkinPath("Cards")
};

TEST_F(SkinPathTest, HighResolutionReadsOnlyTheVgaValue) {
  const std::string longest(Registry::kMaxStringChars, 'p');
  // The limit itself is still accepted; one character more makes the value count as absent rather
  // than being cut short.
  const std::string tooLong(Registry::kMaxStringChars + 1, 'p');
  const std::vector<LookupCase> cases = {
      {"plain on a normal screen", false, {{"Cards", "/c"}, {"Cards-VGA", "/v"}}, "/c"},
      {"variant on a dense screen", true, {{"Cards", "/c"}, {"Cards-VGA", "/v"}}, "/v"},
      {"no fall-back to the plain name", true, {{"Cards", "/c"}}, std::nullopt},
      {"no variant used on a normal screen", false, {{"Cards-VGA", "/v"}}, std::nullopt},
      {"254 characters are used", false, {{"Cards", longest}}, longest},
      {"255 characters are not", false, {{"Cards", tooLong}}, std::nullopt},
  };
  for (const LookupCase& c : cases) {
    // A new registry per case: a Cards-VGA value left by an earlier case would answer the lookup
    // that expects no fall-back.
    Registry store;
    for (const auto& [name, value] : c.dirValues) {
      store.SetString(SettingsKeyPath(kDirKey), name, value);
    }
    highResolution = c.highRes;
    EXPECT_EQ(SkinPath(&store, skin::kCards), c.cards) << c.what;
    // Passing true only permits the variant, as leaving the argument out does; on a normal screen
    // the plain value is still read.
    EXPECT_EQ(SkinPath(&store, skin::kCards, true), c.cards) << c.what;
  }
  EXPECT_EQ(SkinPath(nullptr, skin::kCards), std::nullopt);
}

TEST_F(SkinPathTest, OnlyTheFoldersOfBackgroundsHelpAndSavesHaveNoVariant) {
  highResolution = true;
  const std::vector<std::string_view> suffixed = {
      skin::kCards,      skin::kPiles,          skin::kMenu,     skin::kButtons,
      skin::kMsgBox,     skin::kPopupMenuItems, skin::kTable,    skin::kWinSprite,
      skin::kLoseSprite, skin::kWinText,        skin::kLoseText, skin::kDeck};
  const std::vector<std::string_view> plain = {skin::kBackground, skin::kHelp, skin::kSave};
  for (const auto& names : {suffixed, plain}) {
    for (std::string_view name : names) {
      // Both values are stored under each name, so the path returned tells which one was read.
      registry.SetString(SettingsKeyPath(kDirKey), name, "/plain");
      registry.SetString(SettingsKeyPath(kDirKey), std::string(name) + "-VGA", "/vga");
    }
  }
  for (std::string_view name : suffixed) EXPECT_EQ(SkinPath(&registry, name), "/vga") << name;
  for (std::string_view name : plain) EXPECT_EQ(SkinPath(&registry, name), "/plain") << name;
  // False switches the variant off even though highResolution is set and Cards-VGA exists.
  EXPECT_EQ(SkinPath(&registry, skin::kCards, false), "/plain");
}

TEST_F(SkinPathTest, ChosenBackHasAVariantAndTheChosenBackgroundNone) {
  const std::string root = SettingsKeyPath("");
  registry.SetString(root, "Deck", "/deck");
  registry.SetString(root, "Deck-VGA", "/deck-vga");
  registry.SetString(root, "Background", "/bg");
  registry.SetString(root, "Background-VGA", "/bg-vga");
  highResolution = true;
  EXPECT_EQ(ChosenPicturePath(&registry, skin::kDeck), "/deck-vga");
  EXPECT_EQ(ChosenPicturePath(&registry, skin::kBackground), "/bg");
  highResolution = false;
  EXPECT_EQ(ChosenPicturePath(&registry, skin::kDeck), "/deck");
  registry.SetString(root, "Deck", "");
  EXPECT_EQ(ChosenPicturePath(&registry, skin::kDeck), std::nullopt) << "empty: the built-in back";
}

}  // namespace
}  // namespace solvenna
