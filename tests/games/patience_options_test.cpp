// The options command of the Baker's Dozen and East Haven families: the shared Autocomplete
// dialog, stored under the game's own key.
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/options_dialog.h"
#include "catalogue/settings.h"
#include "games/bakers_dozen.h"
#include "games/east_haven.h"
#include "platform/registry.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

TEST(PatienceOptionsTest, OkStoresAutocompleteUnderTheGamesKey) {
  struct Case {
    GameId id;
    const char* key;
  };
  const Case cases[] = {{gameid::kBakersDosen, "Bakers Dosen"},
                        {gameid::kMartha, "Martha"},
                        {gameid::kEastHaven, "East Haven"},
                        {gameid::kSpidike, "Spidike"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Registry registry;
    testing::FakeDialogRunner runner([](testing::FakeDialog& d) {
      d.Click(optid::kAutocomplete);
      d.Click(dlgid::kOk);
    });
    Host host;
    host.registry = &registry;
    host.dialogs = &runner;
    std::unique_ptr<Game> game;
    if (FindBakersVariant(c.id) != nullptr) {
      game = std::make_unique<BakersDozenGame>(host, c.id);
    } else {
      game = std::make_unique<EastHavenGame>(host, c.id);
    }
    game->LoadOptions();
    EXPECT_TRUE(game->hasOptions);
    EXPECT_TRUE(game->autocomplete);  // on by default
    EXPECT_FALSE(game->ShowOptions());
    EXPECT_EQ(runner.lastResource, AutocompleteOptionsDialog::kResourceId);
    EXPECT_FALSE(game->autocomplete);
    EXPECT_EQ(ReadDword(&registry, c.key, "Autocomplete"), 0u);
  }
}

}  // namespace
}  // namespace solvenna
