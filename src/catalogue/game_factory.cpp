// The factory table. A new family adds its rows here and nowhere else.
#include "catalogue/game_factory.h"

#include "framework/game.h"
#include "games/aces_up.h"
#include "games/acme.h"
#include "games/acquaintance.h"
#include "games/alhambra.h"
#include "games/all_in_a_row.h"
#include "games/alternation.h"
#include "games/assembly.h"
#include "games/aunt_mary.h"
#include "games/bakers_dozen.h"
#include "games/bald_eagle.h"
#include "games/bastille_day.h"
#include "games/beleaguered_castle.h"
#include "games/blind_alleys.h"
#include "games/box_kite.h"
#include "games/british_square.h"
#include "games/canfield.h"
#include "games/carlton.h"
#include "games/diplomat.h"
#include "games/duke.h"
#include "games/east_haven.h"
#include "games/four_leaf_clovers.h"
#include "games/fourteen_out.h"
#include "games/freecell.h"
#include "games/galloway.h"
#include "games/golf.h"
#include "games/interchange.h"
#include "games/klondike.h"
#include "games/lanes.h"
#include "games/mystique.h"
#include "games/osmosis.h"
#include "games/pairs.h"
#include "games/penguin.h"
#include "games/pyramid.h"
#include "games/royal_family.h"
#include "games/scorpion.h"
#include "games/spider.h"
#include "games/spiderette.h"
#include "games/stonewall.h"
#include "games/sultan.h"
#include "games/yukon.h"

namespace solvenna {

namespace {

using Maker = std::unique_ptr<Game> (*)(const Host&, GameId);

// The old way, kept until every family takes its row: the family finds its variant by id.
template <class Family>
std::unique_ptr<Game> Make(const Host& host, GameId id) {
  // The id goes on to the constructor because one family can stand in several rows: KlondikeGame
  // is made for both kKlondike and kAthena, and the id is all that tells the two apart here.
  return std::make_unique<Family>(host, id);
}

// The row of a family's variant table for `id`. Not a constant expression when the table has no
// such row, so a factory row naming a missing variant does not build.
template <class Row, std::size_t N>
consteval const Row& VariantRow(const Row (&table)[N], GameId id) {
  // The array size is deduced, so a family can add variants without a change here. The search
  // returns a reference into the family's own table, not a copy, and the first row with the id
  // wins.
  for (const Row& row : table) {
    if (row.id == id) return row;
  }
  // Reached only while compiling, when no row matched. A consteval call that throws is an error at
  // the place of the call, so this needs no handler and no game can be made with a wrong or
  // default row.
  throw "the family's variant table has no row for this id";
}

// A family whose constructor takes its variant row: the factory looks the row up once, when the
// program is built, and the family never looks its id up again.
template <class Family, GameId Id>
std::unique_ptr<Game> MakeVariant(const Host& host, GameId) {
  // The id is a template argument because the lookup needs it as a constant; a function parameter
  // would not do. Each pair of family and id becomes a function of its own with its own kRow, so
  // MakeVariant<OsmosisGame, gameid::kPeek> is bound to the Peek row for good. A constexpr
  // reference can only refer to an object with static storage, so kVariants has to be a static
  // constexpr array in the family class.
  static constexpr const auto& kRow = VariantRow(Family::kVariants, Id);
  // The constructor receives the row itself, which lasts as long as the program, so a family may
  // keep a reference to it. The unnamed GameId parameter is ignored and is there only to give this
  // function the same signature as Make, so that both fit Maker. Whatever id a caller passes, the
  // game built is the one named by the template argument.
  return std::make_unique<Family>(host, kRow);
}

// One line of the factory: an id and the function that builds its game. The maker is a plain
// function pointer without captured state, which lets the whole table be a compile-time constant
// with no start-up code.
struct FactoryRow {
  GameId id;
  Maker make;
};

// FindMaker compares ids and does not index by them, so the order of the rows is free and gaps do
// no harm. Each id should appear once, since a second row with the same id would never be reached.
// A MakeVariant row names its id twice: the first is the one looked up, the second picks the
// variant. The compiler checks that the second exists in the family's table, but not that the two
// agree, so change both together when copying a row.
constexpr FactoryRow kFactory[] = {
    {gameid::kKlondike, &Make<KlondikeGame>},
    {gameid::kAthena, &Make<KlondikeGame>},
    {gameid::kAuntMary, &MakeVariant<AuntMaryGame, gameid::kAuntMary>},
    {gameid::kBrisbane, &MakeVariant<AuntMaryGame, gameid::kBrisbane>},
    {gameid::kAustralianPatience, &MakeVariant<AuntMaryGame, gameid::kAustralianPatience>},
    {gameid::kSpider, &Make<SpiderGame>},
    {gameid::kPyramid, &Make<PyramidGame>},
    {gameid::kPyramidGolf, &Make<PyramidGolfGame>},
    {gameid::kGolf, &Make<GolfGame>},
    {gameid::kFourteenOut, &Make<FourteenOutGame>},
    {gameid::kSpideretteRegular, &MakeVariant<SpideretteGame, gameid::kSpideretteRegular>},
    {gameid::kSpideretteBaby, &MakeVariant<SpideretteGame, gameid::kSpideretteBaby>},
    {gameid::kWillOTheWisp, &MakeVariant<SpideretteGame, gameid::kWillOTheWisp>},
    {gameid::kEastHaven, &MakeVariant<EastHavenGame, gameid::kEastHaven>},
    {gameid::kLittleMilligan, &MakeVariant<EastHavenGame, gameid::kLittleMilligan>},
    {gameid::kMillie, &MakeVariant<EastHavenGame, gameid::kMillie>},
    {gameid::kDoubleEastHaven, &MakeVariant<EastHavenGame, gameid::kDoubleEastHaven>},
    {gameid::kMissMilligan, &MakeVariant<EastHavenGame, gameid::kMissMilligan>},
    {gameid::kImperialGuards, &MakeVariant<EastHavenGame, gameid::kImperialGuards>},
    {gameid::kSpidike, &MakeVariant<EastHavenGame, gameid::kSpidike>},
    {gameid::kBakersDosen, &MakeVariant<BakersDozenGame, gameid::kBakersDosen>},
    {gameid::kMartha, &MakeVariant<BakersDozenGame, gameid::kMartha>},
    {gameid::kCastlesInSpain, &MakeVariant<BakersDozenGame, gameid::kCastlesInSpain>},
    {gameid::kSpanishPatience, &MakeVariant<BakersDozenGame, gameid::kSpanishPatience>},
    {gameid::kPortugueseSolitaire, &MakeVariant<BakersDozenGame, gameid::kPortugueseSolitaire>},
    {gameid::kAcme, &Make<AcmeGame>},
    {gameid::kRoyalFamily, &MakeVariant<RoyalFamilyGame, gameid::kRoyalFamily>},
    {gameid::kIndefatigable, &MakeVariant<RoyalFamilyGame, gameid::kIndefatigable>},
    {gameid::kBisley, &MakeVariant<RoyalFamilyGame, gameid::kBisley>},
    {gameid::kFreecell, &MakeVariant<FreecellGame, gameid::kFreecell>},
    {gameid::kBakersGame, &MakeVariant<FreecellGame, gameid::kBakersGame>},
    {gameid::kEightOff, &MakeVariant<FreecellGame, gameid::kEightOff>},
    {gameid::kCanister, &MakeVariant<CanisterGame, gameid::kCanister>},
    {gameid::kBritishCanister, &MakeVariant<CanisterGame, gameid::kBritishCanister>},
    {gameid::kAmericanCanister, &MakeVariant<CanisterGame, gameid::kAmericanCanister>},
    {gameid::kBeleagueredCastle, &MakeVariant<CanisterGame, gameid::kBeleagueredCastle>},
    {gameid::kSelectiveCastle, &MakeVariant<CanisterGame, gameid::kSelectiveCastle>},
    {gameid::kScorpion, &MakeVariant<ScorpionGame, gameid::kScorpion>},
    {gameid::kScorpionII, &MakeVariant<ScorpionGame, gameid::kScorpionII>},
    {gameid::kScorpionTail, &MakeVariant<ScorpionGame, gameid::kScorpionTail>},
    {gameid::kScorpionHead, &MakeVariant<ScorpionHeadGame, gameid::kScorpionHead>},
    {gameid::kApplegate, &MakeVariant<ScorpionHeadGame, gameid::kApplegate>},
    {gameid::kPenguin, &Make<PenguinGame>},
    {gameid::kTuxedo, &Make<TuxedoGame>},
    {gameid::kYukon, &MakeVariant<YukonGame, gameid::kYukon>},
    {gameid::kYukonCells, &MakeVariant<YukonGame, gameid::kYukonCells>},
    {gameid::kRussianSolitaire, &MakeVariant<RussianSolitaireGame, gameid::kRussianSolitaire>},
    {gameid::kAlaska, &MakeVariant<RussianSolitaireGame, gameid::kAlaska>},
    {gameid::kYukonKings, &MakeVariant<YukonKingsGame, gameid::kYukonKings>},
    {gameid::kYukonSpider, &MakeVariant<YukonKingsGame, gameid::kYukonSpider>},
    {gameid::kCanfield, &MakeVariant<CanfieldGame, gameid::kCanfield>},
    {gameid::kAmericanToad, &MakeVariant<CanfieldGame, gameid::kAmericanToad>},
    {gameid::kDoubleCanfield, &MakeVariant<CanfieldGame, gameid::kDoubleCanfield>},
    {gameid::kCanfieldRush, &MakeVariant<CanfieldGame, gameid::kCanfieldRush>},
    {gameid::kAssembly, &MakeVariant<AssemblyGame, gameid::kAssembly>},
    {gameid::kAnnoDomini, &MakeVariant<AssemblyGame, gameid::kAnnoDomini>},
    {gameid::kMystique, &MakeVariant<MystiqueGame, gameid::kMystique>},
    {gameid::kMunger, &MakeVariant<MystiqueGame, gameid::kMunger>},
    {gameid::kMinerva, &MakeVariant<MystiqueGame, gameid::kMinerva>},
    {gameid::kBaldEagle, &MakeVariant<EagleWingGame, gameid::kBaldEagle>},
    {gameid::kEagleWing, &MakeVariant<EagleWingGame, gameid::kEagleWing>},
    {gameid::kWings, &MakeVariant<EagleWingGame, gameid::kWings>},
    {gameid::kAcesUp, &MakeVariant<AcesUpGame, gameid::kAcesUp>},
    {gameid::kFiringSquad, &MakeVariant<AcesUpGame, gameid::kFiringSquad>},
    {gameid::kSultan, &Make<SultanGame>},
    {gameid::kBlockTen, &MakeVariant<BlockTenGame, gameid::kBlockTen>},
    {gameid::kSimplePairs, &MakeVariant<BlockTenGame, gameid::kSimplePairs>},
    {gameid::kCrissCross, &MakeVariant<BlockTenGame, gameid::kCrissCross>},
    {gameid::kOsmosis, &MakeVariant<OsmosisGame, gameid::kOsmosis>},
    {gameid::kPeek, &MakeVariant<OsmosisGame, gameid::kPeek>},
    {gameid::kFourByFive, &MakeVariant<OsmosisGame, gameid::kFourByFive>},
    {gameid::kDiffusion, &MakeVariant<OsmosisGame, gameid::kDiffusion>},
    {gameid::kBridesmaids, &MakeVariant<OsmosisGame, gameid::kBridesmaids>},
    {gameid::kStonewall, &MakeVariant<StonewallGame, gameid::kStonewall>},
    {gameid::kFlowerGarden, &MakeVariant<StonewallGame, gameid::kFlowerGarden>},
    {gameid::kBrigade, &MakeVariant<StonewallGame, gameid::kBrigade>},
    {gameid::kBoxKite, &MakeVariant<BoxKiteGame, gameid::kBoxKite>},
    {gameid::kStHelena, &MakeVariant<BoxKiteGame, gameid::kStHelena>},
    {gameid::kAlternation, &Make<AlternationGame>},
    {gameid::kInterchange, &MakeVariant<InterchangeGame, gameid::kInterchange>},
    {gameid::kAlternations, &MakeVariant<InterchangeGame, gameid::kAlternations>},
    {gameid::kUnlimited, &MakeVariant<InterchangeGame, gameid::kUnlimited>},
    {gameid::kBreakwater, &MakeVariant<InterchangeGame, gameid::kBreakwater>},
    {gameid::kBlindAlleys, &MakeVariant<BlindAlleysGame, gameid::kBlindAlleys>},
    {gameid::kPasSeul, &MakeVariant<BlindAlleysGame, gameid::kPasSeul>},
    {gameid::kBastilleDay, &Make<BastilleDayGame>},
    {gameid::kAcquaintance, &MakeVariant<AcquaintanceGame, gameid::kAcquaintance>},
    {gameid::kAuldLangSyne, &MakeVariant<AcquaintanceGame, gameid::kAuldLangSyne>},
    {gameid::kSirTommy, &MakeVariant<AcquaintanceGame, gameid::kSirTommy>},
    {gameid::kTamOShanter, &MakeVariant<AcquaintanceGame, gameid::kTamOShanter>},
    {gameid::kAllInARow, &Make<AllInARowGame>},
    {gameid::kAlhambra, &MakeVariant<AlhambraGame, gameid::kAlhambra>},
    {gameid::kGranada, &MakeVariant<AlhambraGame, gameid::kGranada>},
    {gameid::kReserves, &MakeVariant<AlhambraGame, gameid::kReserves>},
    {gameid::kDiplomat, &MakeVariant<DiplomatGame, gameid::kDiplomat>},
    {gameid::kLadyPalk, &MakeVariant<DiplomatGame, gameid::kLadyPalk>},
    {gameid::kCongress, &MakeVariant<DiplomatGame, gameid::kCongress>},
    {gameid::kParliament, &MakeVariant<DiplomatGame, gameid::kParliament>},
    {gameid::kWheatsheaf, &MakeVariant<DiplomatGame, gameid::kWheatsheaf>},
    {gameid::kRowsOfFour, &MakeVariant<DiplomatGame, gameid::kRowsOfFour>},
    {gameid::kDieppe, &MakeVariant<DiplomatGame, gameid::kDieppe>},
    {gameid::kBritishSquare, &MakeVariant<BritishSquareGame, gameid::kBritishSquare>},
    {gameid::kBusyAces, &MakeVariant<BritishSquareGame, gameid::kBusyAces>},
    {gameid::kDeuces, &MakeVariant<BritishSquareGame, gameid::kDeuces>},
    {gameid::kCourtyard, &MakeVariant<BritishSquareGame, gameid::kCourtyard>},
    {gameid::kCarlton, &MakeVariant<CarltonGame, gameid::kCarlton>},
    {gameid::kOldCarlton, &MakeVariant<CarltonGame, gameid::kOldCarlton>},
    {gameid::kGalloway, &MakeVariant<GallowayGame, gameid::kGalloway>},
    {gameid::kDumfries, &MakeVariant<GallowayGame, gameid::kDumfries>},
    {gameid::kFourLeafClovers, &Make<FourLeafCloversGame>},
    {gameid::kDuke, &MakeVariant<DukeGame, gameid::kDuke>},
    {gameid::kDutchess, &MakeVariant<DukeGame, gameid::kDutchess>},
    {gameid::kGate, &MakeVariant<DukeGame, gameid::kGate>},
    {gameid::kLittleGate, &MakeVariant<DukeGame, gameid::kLittleGate>},
    {gameid::kLanes, &MakeVariant<LanesGame, gameid::kLanes>},
    {gameid::kQC, &MakeVariant<LanesGame, gameid::kQC>},
    {gameid::kThirtySix, &MakeVariant<LanesGame, gameid::kThirtySix>},
    {gameid::kFloradora, &MakeVariant<LanesGame, gameid::kFloradora>},
};

// Looks for the row by a linear search and returns its maker without calling it, so asking costs
// no game object. IsPlayable depends on that, and CreateBareGame calls what it gets.
Maker FindMaker(GameId id) {
  for (const FactoryRow& row : kFactory) {
    if (row.id == id) return row.make;
  }
  // Null is the answer for an id that has no row, even one that is valid in the catalogue. Both
  // callers test for it, and a maker must not be called without that test.
  return nullptr;
}

}  // namespace

// The path of every new game: check the id, find its row, call its maker. The caller owns the
// result. Both Make and MakeVariant use make_unique, so null comes only from a bad id or a missing
// row, not from a maker that ran.
std::unique_ptr<Game> CreateBareGame(GameId id, const Host& host) {
  if (!IsValidGameId(id)) return nullptr;
  Maker make = FindMaker(id);
  // The id is passed to either kind of maker. Make hands it to the family, while MakeVariant
  // already has its variant fixed and drops it.
  return make != nullptr ? make(host, id) : nullptr;
}

// Adds the stored options to what CreateBareGame returns. The game is still not ready to play: the
// benchmarks go on to call SetClientSize, Init and Deal, in that order.
std::unique_ptr<Game> CreateGame(GameId id, const Host& host) {
  std::unique_ptr<Game> game = CreateBareGame(id, host);
  // A null game passes straight through, so callers that take ids from outside have to test the
  // result. The saved-game fuzz target does so and falls back to Klondike.
  if (game) game->LoadOptions();
  return game;
}

// Makes the same two tests as CreateBareGame but builds nothing and needs no Host. That suits
// loops over the whole id range, such as those in the benchmarks and the seed writer, which skip
// the ids this refuses. A new row in kFactory is enough to make its game appear in them.
bool IsPlayable(GameId id) { return IsValidGameId(id) && FindMaker(id) != nullptr; }

}  // namespace solvenna
