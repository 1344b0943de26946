// The factory table. A new family adds its rows here and nowhere else.
#include "catalogue/game_factory.h"

#include "framework/game.h"
#include "games/bakers_dozen.h"
#include "games/beleaguered_castle.h"
#include "games/british_square.h"
#include "games/canfield.h"
#include "games/diplomat.h"
#include "games/east_haven.h"
#include "games/fourteen_out.h"
#include "games/freecell.h"
#include "games/golf.h"
#include "games/klondike.h"
#include "games/penguin.h"
#include "games/pyramid.h"
#include "games/scorpion.h"
#include "games/spider.h"
#include "games/spiderette.h"
#include "games/yukon.h"

namespace solvenna {

namespace {

using Maker = std::unique_ptr<Game> (*)(const Host&, GameId);

template <class Family>
std::unique_ptr<Game> Make(const Host& host, GameId id) {
  return std::make_unique<Family>(host, id);
}

struct FactoryRow {
  GameId id;
  Maker make;
};

constexpr FactoryRow kFactory[] = {
    {gameid::kKlondike, &Make<KlondikeGame>},
    {gameid::kAthena, &Make<KlondikeGame>},
    {gameid::kSpider, &Make<SpiderGame>},
    {gameid::kPyramid, &Make<PyramidGame>},
    {gameid::kPyramidGolf, &Make<PyramidGolfGame>},
    {gameid::kGolf, &Make<GolfGame>},
    {gameid::kFourteenOut, &Make<FourteenOutGame>},
    {gameid::kSpideretteRegular, &Make<SpideretteGame>},
    {gameid::kSpideretteBaby, &Make<SpideretteGame>},
    {gameid::kWillOTheWisp, &Make<SpideretteGame>},
    {gameid::kEastHaven, &Make<EastHavenGame>},
    {gameid::kLittleMilligan, &Make<EastHavenGame>},
    {gameid::kMillie, &Make<EastHavenGame>},
    {gameid::kDoubleEastHaven, &Make<EastHavenGame>},
    {gameid::kMissMilligan, &Make<EastHavenGame>},
    {gameid::kImperialGuards, &Make<EastHavenGame>},
    {gameid::kSpidike, &Make<EastHavenGame>},
    {gameid::kBakersDosen, &Make<BakersDozenGame>},
    {gameid::kMartha, &Make<BakersDozenGame>},
    {gameid::kCastlesInSpain, &Make<BakersDozenGame>},
    {gameid::kSpanishPatience, &Make<BakersDozenGame>},
    {gameid::kPortugueseSolitaire, &Make<BakersDozenGame>},
    {gameid::kFreecell, &Make<FreecellGame>},
    {gameid::kBakersGame, &Make<FreecellGame>},
    {gameid::kEightOff, &Make<FreecellGame>},
    {gameid::kCanister, &Make<CanisterGame>},
    {gameid::kBritishCanister, &Make<CanisterGame>},
    {gameid::kAmericanCanister, &Make<CanisterGame>},
    {gameid::kBeleagueredCastle, &Make<CanisterGame>},
    {gameid::kSelectiveCastle, &Make<CanisterGame>},
    {gameid::kScorpion, &Make<ScorpionGame>},
    {gameid::kScorpionII, &Make<ScorpionGame>},
    {gameid::kScorpionTail, &Make<ScorpionGame>},
    {gameid::kScorpionHead, &Make<ScorpionHeadGame>},
    {gameid::kApplegate, &Make<ScorpionHeadGame>},
    {gameid::kPenguin, &Make<PenguinGame>},
    {gameid::kTuxedo, &Make<TuxedoGame>},
    {gameid::kYukon, &Make<YukonGame>},
    {gameid::kYukonCells, &Make<YukonGame>},
    {gameid::kRussianSolitaire, &Make<RussianSolitaireGame>},
    {gameid::kAlaska, &Make<RussianSolitaireGame>},
    {gameid::kYukonKings, &Make<YukonKingsGame>},
    {gameid::kYukonSpider, &Make<YukonKingsGame>},
    {gameid::kCanfield, &Make<CanfieldGame>},
    {gameid::kAmericanToad, &Make<CanfieldGame>},
    {gameid::kDoubleCanfield, &Make<CanfieldGame>},
    {gameid::kCanfieldRush, &Make<CanfieldGame>},
    {gameid::kDiplomat, &Make<DiplomatGame>},
    {gameid::kLadyPalk, &Make<DiplomatGame>},
    {gameid::kCongress, &Make<DiplomatGame>},
    {gameid::kParliament, &Make<DiplomatGame>},
    {gameid::kWheatsheaf, &Make<DiplomatGame>},
    {gameid::kRowsOfFour, &Make<DiplomatGame>},
    {gameid::kDieppe, &Make<DiplomatGame>},
    {gameid::kBritishSquare, &Make<BritishSquareGame>},
    {gameid::kBusyAces, &Make<BritishSquareGame>},
    {gameid::kDeuces, &Make<BritishSquareGame>},
    {gameid::kCourtyard, &Make<BritishSquareGame>},
};

Maker FindMaker(GameId id) {
  for (const FactoryRow& row : kFactory) {
    if (row.id == id) return row.make;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Game> CreateGame(GameId id, const Host& host) {
  if (!IsValidGameId(id)) return nullptr;
  Maker make = FindMaker(id);
  if (make == nullptr) return nullptr;
  std::unique_ptr<Game> game = make(host, id);
  if (game) game->LoadOptions();
  return game;
}

bool IsPlayable(GameId id) { return IsValidGameId(id) && FindMaker(id) != nullptr; }

}  // namespace solvenna
