// The options command of the families without options of their own: the shared Autocomplete
// dialog, stored under the game's own key and read back by the next game object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/options_dialog.h"
#include "catalogue/settings.h"
#include "games/bakers_dozen.h"
#include "games/beleaguered_castle.h"
#include "games/british_square.h"
#include "games/diplomat.h"
#include "games/east_haven.h"
#include "games/freecell.h"
#include "games/penguin.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

using Maker = std::unique_ptr<Game> (*)(const Host&, GameId);

template <class Family>
std::unique_ptr<Game> Make(const Host& host, GameId id) {
  return std::make_unique<Family>(host, id);
}

TEST(PatienceOptionsTest, OkStoresAutocompleteUnderTheGamesKey) {
  struct Case {
    GameId id;
    Maker make;
  };
  const Case cases[] = {
      {gameid::kFreecell, &Make<FreecellGame>},
      {gameid::kBakersGame, &Make<FreecellGame>},
      {gameid::kEightOff, &Make<FreecellGame>},
      {gameid::kCanister, &Make<CanisterGame>},
      {gameid::kBritishCanister, &Make<CanisterGame>},
      {gameid::kAmericanCanister, &Make<CanisterGame>},
      {gameid::kBeleagueredCastle, &Make<CanisterGame>},
      {gameid::kSelectiveCastle, &Make<CanisterGame>},
      {gameid::kBakersDosen, &Make<BakersDozenGame>},
      {gameid::kMartha, &Make<BakersDozenGame>},
      {gameid::kCastlesInSpain, &Make<BakersDozenGame>},
      {gameid::kSpanishPatience, &Make<BakersDozenGame>},
      {gameid::kPortugueseSolitaire, &Make<BakersDozenGame>},
      {gameid::kEastHaven, &Make<EastHavenGame>},
      {gameid::kLittleMilligan, &Make<EastHavenGame>},
      {gameid::kMillie, &Make<EastHavenGame>},
      {gameid::kDoubleEastHaven, &Make<EastHavenGame>},
      {gameid::kMissMilligan, &Make<EastHavenGame>},
      {gameid::kImperialGuards, &Make<EastHavenGame>},
      {gameid::kSpidike, &Make<EastHavenGame>},
      {gameid::kPenguin, &Make<PenguinGame>},
      {gameid::kTuxedo, &Make<TuxedoGame>},
      {gameid::kDiplomat, &Make<DiplomatGame>},
      {gameid::kLadyPalk, &Make<DiplomatGame>},
      {gameid::kCongress, &Make<DiplomatGame>},
      {gameid::kParliament, &Make<DiplomatGame>},
      {gameid::kWheatsheaf, &Make<DiplomatGame>},
      {gameid::kRowsOfFour, &Make<DiplomatGame>},
      {gameid::kDieppe, &Make<DiplomatGame>},
      {gameid::kBusyAces, &Make<BritishSquareGame>},
      {gameid::kDeuces, &Make<BritishSquareGame>},
      {gameid::kCourtyard, &Make<BritishSquareGame>},
  };
  SetCardGeometryForWidth(240);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Registry registry;
    testing::FakeDialogRunner runner([](testing::FakeDialog& d) {
      EXPECT_TRUE(d.IsChecked(optid::kAutocomplete)) << "on by default";
      d.Click(optid::kAutocomplete);
      d.Click(dlgid::kOk);
    });
    Host host;
    host.registry = &registry;
    host.dialogs = &runner;
    std::unique_ptr<Game> game = c.make(host, c.id);
    game->LoadOptions();
    EXPECT_TRUE(game->hasOptions);
    EXPECT_FALSE(game->ShowOptions()) << "no option asks for a new deal";
    EXPECT_EQ(runner.lastResource, AutocompleteOptionsDialog::kResourceId);
    EXPECT_FALSE(game->autocomplete);
    EXPECT_EQ(ReadDword(&registry, std::string(game->GetName()), "Autocomplete"), 0u);
    std::unique_ptr<Game> again = c.make(host, c.id);
    again->LoadOptions();
    EXPECT_FALSE(again->autocomplete);
  }
}

}  // namespace
}  // namespace solvenna
