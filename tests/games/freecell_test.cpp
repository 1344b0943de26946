// The Freecell family's options: the shared Autocomplete dialog, stored under each game's name.
#include "games/freecell.h"

#include <gtest/gtest.h>

#include "catalogue/options_dialog.h"
#include "catalogue/settings.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

// Runs the same script on each Freecell variant: the box opens checked, is cleared and confirmed,
// and a second game must then load it as off. Registry, runner and host are made anew for each
// variant, so a zero stored by one game cannot pass for the result of the next.
TEST(FreecellOptionsTest, TheAutocompleteDialogStoresTheBoxUnderTheGamesName) {
  SetCardGeometryForWidth(240);
  for (const FreecellVariant& variant : kFreecellVariants) {
    SCOPED_TRACE(variant.id);
    Registry registry;
    testing::FakeDialogRunner dialogs([](testing::FakeDialog& d) {
      EXPECT_TRUE(d.IsChecked(optid::kAutocomplete));
      d.Click(optid::kAutocomplete);
      d.Click(dlgid::kOk);
    });
    Host host;
    host.registry = &registry;
    host.dialogs = &dialogs;
    FreecellGame game(host, variant.id);
    EXPECT_TRUE(game.hasOptions);
    // Called without LoadOptions, so the checked box the script expects comes from the game's
    // initial state.
    EXPECT_FALSE(game.ShowOptions()) << "no option asks for a new deal";
    EXPECT_EQ(dialogs.lastResource, AutocompleteOptionsDialog::kResourceId);
    EXPECT_FALSE(game.autocomplete);
    EXPECT_EQ(ReadDword(&registry, game.GetName(), "Autocomplete"), 0u);
    FreecellGame again(host, variant.id);
    again.LoadOptions();
    EXPECT_FALSE(again.autocomplete);
  }
}

}  // namespace
}  // namespace solvenna
