// The Mystique family's options command: the shared Autocomplete dialog, stored under each
// game's own key and read back by the next game object.
#include "games/mystique.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/options_dialog.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

TEST(MystiqueOptionsTest, OkStoresAutocompleteUnderEachGamesKey) {
  SetCardGeometryForWidth(240);
  for (const MystiqueVariant& variant : kMystiqueVariants) {
    SCOPED_TRACE(variant.id);
    Registry registry;
    testing::FakeDialogRunner runner([](testing::FakeDialog& d) {
      EXPECT_TRUE(d.IsChecked(optid::kAutocomplete)) << "on by default";
      d.Click(optid::kAutocomplete);
      d.Click(dlgid::kOk);
    });
    Host host;
    host.registry = &registry;
    host.dialogs = &runner;
    MystiqueGame game(host, variant);
    game.LoadOptions();
    EXPECT_TRUE(game.hasOptions);
    EXPECT_FALSE(game.ShowOptions()) << "no option asks for a new deal";
    EXPECT_EQ(runner.lastResource, AutocompleteOptionsDialog::kResourceId);
    EXPECT_FALSE(game.autocomplete);
    EXPECT_EQ(ReadDword(&registry, game.GetName(), "Autocomplete"), 0u);
    MystiqueGame again(host, variant);
    again.LoadOptions();
    EXPECT_FALSE(again.autocomplete);
  }
}

}  // namespace
}  // namespace solvenna
