// The options command of the families without options of their own: the shared Autocomplete
// dialog, stored under the game's own key and read back by the next game object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/game_factory.h"
#include "framework/options_dialog.h"
#include "games/acme.h"
#include "games/acquaintance.h"
#include "games/assembly.h"
#include "games/aunt_mary.h"
#include "games/bakers_dozen.h"
#include "games/bastille_day.h"
#include "games/beleaguered_castle.h"
#include "games/british_square.h"
#include "games/diplomat.h"
#include "games/east_haven.h"
#include "games/freecell.h"
#include "games/penguin.h"
#include "games/royal_family.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

using Maker = std::unique_ptr<Game> (*)(const Host&, GameId);

// Takes each listed game through a full options round: load the defaults, toggle Autocomplete in
// the scripted dialog, press Ok, check the member and the stored value, then load a second game
// from the same registry. A table row pairs a game id with the function that builds the game,
// either through the catalogue or by constructing the class from host and id. Both builders share
// one signature, so the loop treats all rows alike. Every row starts with an empty registry, so no
// setting carries over from the row before.
template <class Family>
std::unique_ptr<Game> Make(const Host& host, GameId id) {
  return std::make_unique<Family>(host, id);
}

// A family that takes its variant row is made through the factory's row.
std::unique_ptr<Game> FromFactory(const Host& host, GameId id) { return CreateBareGame(id, host); }

TEST(PatienceOptionsTest, OkStoresAutocompleteUnderTheGamesKey) {
  struct Case {
    GameId id;
    Maker make;
    // The script toggles the box exactly once, so the value after Ok equals this flag. Freecell
    // opens checked, ends false and stores 0; Acquaintance opens unchecked, ends true and stores
    // 1.
    bool offByDefault = false;
  };
  const Case cases[] = {
      {gameid::kFreecell, &FromFactory},
      {gameid::kBakersGame, &FromFactory},
      {gameid::kEightOff, &FromFactory},
      {gameid::kCanister, &FromFactory},
      {gameid::kBritishCanister, &FromFactory},
      {gameid::kAmericanCanister, &FromFactory},
      {gameid::kBeleagueredCastle, &FromFactory},
      {gameid::kSelectiveCastle, &FromFactory},
      {gameid::kBakersDosen, &FromFactory},
      {gameid::kMartha, &FromFactory},
      {gameid::kCastlesInSpain, &FromFactory},
      {gameid::kSpanishPatience, &FromFactory},
      {gameid::kPortugueseSolitaire, &FromFactory},
      {gameid::kEastHaven, &FromFactory},
      {gameid::kLittleMilligan, &FromFactory},
      {gameid::kMillie, &FromFactory},
      {gameid::kDoubleEastHaven, &FromFactory},
      {gameid::kMissMilligan, &FromFactory},
      {gameid::kImperialGuards, &FromFactory},
      {gameid::kSpidike, &FromFactory},
      {gameid::kPenguin, &Make<PenguinGame>},
      {gameid::kTuxedo, &Make<TuxedoGame>},
      {gameid::kStonewall, &FromFactory},
      {gameid::kFlowerGarden, &FromFactory},
      {gameid::kBrigade, &FromFactory},
      {gameid::kBastilleDay, &Make<BastilleDayGame>},
      {gameid::kAssembly, &FromFactory},
      {gameid::kAnnoDomini, &FromFactory},
      {gameid::kAuntMary, &FromFactory},
      {gameid::kBrisbane, &FromFactory},
      {gameid::kAustralianPatience, &FromFactory},
      {gameid::kBlindAlleys, &FromFactory},
      {gameid::kPasSeul, &FromFactory},
      {gameid::kAcquaintance, &FromFactory, true},
      {gameid::kAuldLangSyne, &FromFactory, true},
      {gameid::kSirTommy, &FromFactory, true},
      {gameid::kTamOShanter, &FromFactory, true},
      {gameid::kAlhambra, &FromFactory},
      {gameid::kGranada, &FromFactory},
      {gameid::kReserves, &FromFactory},
      {gameid::kRoyalFamily, &FromFactory},
      {gameid::kIndefatigable, &FromFactory},
      {gameid::kBisley, &FromFactory},
      {gameid::kAcme, &Make<AcmeGame>},
      {gameid::kDiplomat, &FromFactory},
      {gameid::kLadyPalk, &FromFactory},
      {gameid::kCongress, &FromFactory},
      {gameid::kParliament, &FromFactory},
      {gameid::kWheatsheaf, &FromFactory},
      {gameid::kRowsOfFour, &FromFactory},
      {gameid::kDieppe, &FromFactory},
      {gameid::kBusyAces, &FromFactory},
      {gameid::kDeuces, &FromFactory},
      {gameid::kCourtyard, &FromFactory},
  };
  // Takes no host and applies to every row, so it is set once before the first game is built.
  SetCardGeometryForWidth(240);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Registry registry;
    // The row is captured by reference; that holds because the runner lives no longer than this
    // pass of the loop.
    testing::FakeDialogRunner runner([&c](testing::FakeDialog& d) {
      EXPECT_EQ(d.IsChecked(optid::kAutocomplete), !c.offByDefault) << "the game's default";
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
    EXPECT_EQ(game->autocomplete, c.offByDefault);
    // Read straight from the registry as well, since a game that wrote and read the same wrong key
    // would still pass the round trip below.
    EXPECT_EQ(ReadDword(&registry, std::string(game->GetName()), "Autocomplete"),
              c.offByDefault ? 1u : 0u);
    // The toggled value is the opposite of the default in every row, so a new object can show it
    // only by having read it from the registry.
    std::unique_ptr<Game> again = c.make(host, c.id);
    again->LoadOptions();
    EXPECT_EQ(again->autocomplete, c.offByDefault);
  }
}

}  // namespace
}  // namespace solvenna
