// The Yukon family's options: the shared Autocomplete dialog for the four games with
// foundations, none for Yukon Kings and Yukon Spider; kings-only on by default and written back
// with the other options although no dialog shows it.
#include "games/yukon.h"

#include <gtest/gtest.h>

#include <memory>

#include "catalogue/game_factory.h"
#include "framework/options_dialog.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

// The game as the factory makes it: its class and variant row, then its stored options.
std::unique_ptr<Game> MakeGame(GameId id, const Host& host) { return CreateGame(id, host); }

TEST(YukonOptionsTest, GamesWithFoundationsOfferTheAutocompleteDialogTheOthersNone) {
  SetCardGeometryForWidth(240);
  for (const YukonVariant& variant : kYukonVariants) {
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
    std::unique_ptr<Game> game = MakeGame(variant.id, host);
    EXPECT_TRUE(game->kingsOnly);
    EXPECT_EQ(game->hasOptions, variant.foundations);
    EXPECT_EQ(game->autocomplete, variant.foundations);
    EXPECT_FALSE(game->ShowOptions()) << "no option asks for a new deal";
    if (!variant.foundations) {
      EXPECT_EQ(dialogs.runs, 0);
      EXPECT_FALSE(ReadDword(&registry, game->GetName(), "Autocomplete").has_value());
      continue;
    }
    EXPECT_EQ(dialogs.lastResource, AutocompleteOptionsDialog::kResourceId);
    EXPECT_FALSE(game->autocomplete);
    EXPECT_EQ(ReadDword(&registry, game->GetName(), "Autocomplete"), 0u);
    EXPECT_EQ(ReadDword(&registry, game->GetName(), "KingsOnly"), 1u);
  }
}

TEST(YukonOptionsTest, AStoredKingsOnlySurvivesTheDialog) {
  Registry registry;
  WriteDword(&registry, "Alaska", "KingsOnly", 0);
  testing::FakeDialogRunner dialogs([](testing::FakeDialog& d) { d.Click(dlgid::kOk); });
  Host host;
  host.registry = &registry;
  host.dialogs = &dialogs;
  std::unique_ptr<Game> game = MakeGame(gameid::kAlaska, host);
  EXPECT_FALSE(game->kingsOnly);
  game->ShowOptions();
  EXPECT_EQ(ReadDword(&registry, "Alaska", "KingsOnly"), 0u);
  EXPECT_EQ(ReadDword(&registry, "Alaska", "Autocomplete"), 1u);
}

}  // namespace
}  // namespace solvenna
