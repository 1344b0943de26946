// The catalogue tables and their look-ups; the tables are checked for consistency at compile time.
#include "records/game_catalogue.h"

#include <array>
#include <cstddef>
#include <span>

namespace solvenna {
namespace {

// Two constant tables, one of games and one of dialog groups, answer look-ups by game id, by name
// and by group position. FindRow turns an id into its row and FindGroup does the same for a group
// number; both give null outside their range, and the public functions turn that null into a
// neutral answer of their own. The static_asserts check row order and group membership while
// compiling, so the look-ups can index the tables directly. Nothing changes at run time, and names
// returned as views or pointers refer to string literals that last as long as the program.
struct GameRow {
  GameId id;
  const char* name;
  GameCategory category;
  float percentRating;
};

// This is also what GetPercentRating answers for an id outside the catalogue, so the number alone
// does not tell an unrated game from an unknown one.
constexpr float kUnratedPercent = kDefaultPercentRating;

// The position of a row is its id, so a new game goes where its id falls, together with the id
// range and kGameCount. A surplus row does not compile, and a forgotten one leaves a zeroed row
// that RowsAreInIdOrder rejects. The name does double duty: FindGameByName compares it exactly and
// GetHelpAnchor derives the anchor from it, so a new spelling changes both.
constexpr std::array<GameRow, kGameCount> kGameRows = {{
    {gameid::kFreecell, "Freecell", GameCategory::kSkill, 99.0f},
    {gameid::kKlondike, "Klondike", GameCategory::kBalanced, 80.0f},
    {gameid::kSpider, "Spider", GameCategory::kSkill, 20.0f},
    {gameid::kPyramid, "Pyramid", GameCategory::kLuck, 14.0f},
    {gameid::kPyramidGolf, "Pyramid Golf", GameCategory::kLuck, 4.0f},
    {gameid::kGolf, "Golf", GameCategory::kBalanced, 2.0f},
    {gameid::kFourteenOut, "Fourteen Out", GameCategory::kSkill, kUnratedPercent},
    {gameid::kYukon, "Yukon", GameCategory::kSkill, 35.0f},
    {gameid::kEastHaven, "East Haven", GameCategory::kBalanced, 30.0f},
    {gameid::kRussianSolitaire, "Russian Solitaire", GameCategory::kSkill, 5.0f},
    {gameid::kBakersGame, "Baker's Game", GameCategory::kSkill, 20.0f},
    {gameid::kEightOff, "Eight Off", GameCategory::kSkill, 95.0f},
    {gameid::kScorpion, "Scorpion", GameCategory::kSkill, 35.0f},
    {gameid::kScorpionII, "Scorpion II", GameCategory::kSkill, 65.0f},
    {gameid::kScorpionTail, "Scorpion Tail", GameCategory::kSkill, 65.0f},
    {gameid::kPenguin, "Penguin", GameCategory::kSkill, 96.0f},
    {gameid::kTuxedo, "Tuxedo", GameCategory::kSkill, 98.0f},
    {gameid::kCanfield, "Canfield", GameCategory::kSkill, 35.0f},
    {gameid::kOsmosis, "Osmosis", GameCategory::kLuck, 32.0f},
    {gameid::kCanister, "Canister", GameCategory::kSkill, kUnratedPercent},
    {gameid::kBritishCanister, "British Canister", GameCategory::kSkill, 10.0f},
    {gameid::kAmericanCanister, "American Canister", GameCategory::kSkill, 2.0f},
    {gameid::kAcesUp, "Aces Up", GameCategory::kLuck, 4.0f},
    {gameid::kBeleagueredCastle, "Beleaguered Castle", GameCategory::kSkill, 25.0f},
    {gameid::kSultan, "Sultan", GameCategory::kLuck, 92.0f},
    {gameid::kAcme, "Acme", GameCategory::kSkill, 10.0f},
    {gameid::kAcquaintance, "Acquaintance", GameCategory::kLuck, kUnratedPercent},
    {gameid::kAuldLangSyne, "Auld Lang Syne", GameCategory::kLuck, 0.1f},
    {gameid::kSirTommy, "Sir Tommy", GameCategory::kBalanced, 30.0f},
    {gameid::kTamOShanter, "Tam O'Shanter", GameCategory::kLuck, 0.1f},
    {gameid::kAllInARow, "All In a Row", GameCategory::kSkill, 95.0f},
    {gameid::kFourLeafClovers, "Four Leaf Clovers", GameCategory::kSkill, 40.0f},
    {gameid::kAlternation, "Alternation", GameCategory::kLuck, 85.0f},
    {gameid::kAlhambra, "Alhambra", GameCategory::kBalanced, 1.0f},
    {gameid::kGranada, "Granada", GameCategory::kBalanced, kUnratedPercent},
    {gameid::kReserves, "Reserves", GameCategory::kBalanced, 1.0f},
    {gameid::kInterchange, "Interchange", GameCategory::kBalanced, 0.1f},
    {gameid::kAlternations, "Alternations", GameCategory::kBalanced, 1.0f},
    {gameid::kUnlimited, "Unlimited", GameCategory::kBalanced, 34.0f},
    {gameid::kBreakwater, "Breakwater", GameCategory::kBalanced, kUnratedPercent},
    {gameid::kAmericanToad, "American Toad", GameCategory::kBalanced, 95.0f},
    {gameid::kDoubleCanfield, "Double Canfield", GameCategory::kBalanced, 99.0f},
    {gameid::kAssembly, "Assembly", GameCategory::kBalanced, 60.0f},
    {gameid::kAnnoDomini, "Anno Domini", GameCategory::kBalanced, 80.0f},
    {gameid::kAthena, "Athena", GameCategory::kBalanced, kUnratedPercent},
    {gameid::kScorpionHead, "Scorpion Head", GameCategory::kSkill, kUnratedPercent},
    {gameid::kApplegate, "Applegate", GameCategory::kSkill, 12.0f},
    {gameid::kMystique, "Mystique", GameCategory::kSkill, 20.0f},
    {gameid::kMunger, "Munger", GameCategory::kSkill, 33.0f},
    {gameid::kMinerva, "Minerva", GameCategory::kBalanced, 25.0f},
    {gameid::kAuntMary, "Aunt Mary", GameCategory::kBalanced, 1.0f},
    {gameid::kBrisbane, "Brisbane", GameCategory::kBalanced, 80.0f},
    {gameid::kAustralianPatience, "Australian Patience", GameCategory::kBalanced, 20.0f},
    {gameid::kBakersDosen, "Bakers Dosen", GameCategory::kSkill, 85.0f},
    {gameid::kMartha, "Martha", GameCategory::kLuck, 90.0f},
    {gameid::kCastlesInSpain, "Castles in Spain", GameCategory::kBalanced, 25.0f},
    {gameid::kSpanishPatience, "Spanish Patience", GameCategory::kSkill, 99.0f},
    {gameid::kPortugueseSolitaire, "Portuguese Solitaire", GameCategory::kSkill, 90.0f},
    {gameid::kBaldEagle, "Bald Eagle", GameCategory::kLuck, 30.0f},
    {gameid::kEagleWing, "Eagle Wing", GameCategory::kLuck, 90.0f},
    {gameid::kWings, "Wings", GameCategory::kLuck, 40.0f},
    {gameid::kBastilleDay, "Bastille Day", GameCategory::kBalanced, 25.0f},
    {gameid::kBlindAlleys, "Blind Alleys", GameCategory::kLuck, 92.0f},
    {gameid::kPasSeul, "Pas Seul", GameCategory::kLuck, 36.0f},
    {gameid::kBlockTen, "Block Ten", GameCategory::kLuck, 5.0f},
    {gameid::kSimplePairs, "Simple Pairs", GameCategory::kLuck, 37.0f},
    {gameid::kBoxKite, "Box Kite", GameCategory::kBalanced, 7.0f},
    {gameid::kStHelena, "St Helena", GameCategory::kBalanced, 30.0f},
    {gameid::kPeek, "Peek", GameCategory::kLuck, 40.0f},
    {gameid::kFourByFive, "Four By Five", GameCategory::kLuck, 2.0f},
    {gameid::kDiffusion, "Diffusion", GameCategory::kLuck, 40.0f},
    {gameid::kBridesmaids, "Bridesmaids", GameCategory::kLuck, 1.0f},
    {gameid::kStonewall, "Stonewall", GameCategory::kLuck, 7.0f},
    {gameid::kFlowerGarden, "Flower Garden", GameCategory::kSkill, 25.0f},
    {gameid::kBrigade, "Brigade", GameCategory::kSkill, 85.0f},
    {gameid::kDiplomat, "Diplomat", GameCategory::kBalanced, 65.0f},
    {gameid::kLadyPalk, "Lady Palk", GameCategory::kSkill, 30.0f},
    {gameid::kCongress, "Congress", GameCategory::kSkill, 60.0f},
    {gameid::kParliament, "Parliament", GameCategory::kSkill, kUnratedPercent},
    {gameid::kWheatsheaf, "Wheatsheaf", GameCategory::kSkill, 3.0f},
    {gameid::kRowsOfFour, "Rows of Four", GameCategory::kBalanced, 85.0f},
    {gameid::kCarlton, "Carlton", GameCategory::kBalanced, 5.0f},
    {gameid::kOldCarlton, "Old Carlton", GameCategory::kBalanced, 98.0f},
    {gameid::kRoyalFamily, "Royal Family", GameCategory::kSkill, 98.0f},
    {gameid::kIndefatigable, "Indefatigable", GameCategory::kSkill, 99.0f},
    {gameid::kBisley, "Bisley", GameCategory::kSkill, 25.0f},
    {gameid::kSelectiveCastle, "Selective Castle", GameCategory::kSkill, 15.0f},
    {gameid::kCanfieldRush, "Canfield Rush", GameCategory::kSkill, 21.0f},
    {gameid::kAlaska, "Alaska", GameCategory::kSkill, 15.0f},
    {gameid::kBritishSquare, "British Square", GameCategory::kBalanced, 92.0f},
    {gameid::kBusyAces, "Busy Aces", GameCategory::kLuck, 65.0f},
    {gameid::kDeuces, "Deuces", GameCategory::kLuck, 25.0f},
    {gameid::kCourtyard, "Courtyard", GameCategory::kBalanced, 45.0f},
    {gameid::kLittleMilligan, "Little Milligan", GameCategory::kSkill, 15.0f},
    {gameid::kMillie, "Millie", GameCategory::kBalanced, 15.0f},
    {gameid::kDoubleEastHaven, "Double East Haven", GameCategory::kSkill, 10.0f},
    {gameid::kMissMilligan, "Miss Milligan", GameCategory::kBalanced, 30.0f},
    {gameid::kImperialGuards, "Imperial Guards", GameCategory::kBalanced, 45.0f},
    {gameid::kDieppe, "Dieppe", GameCategory::kSkill, 95.0f},
    {gameid::kCrissCross, "Criss Cross", GameCategory::kLuck, 3.0f},
    {gameid::kFiringSquad, "Firing Squad", GameCategory::kBalanced, 15.0f},
    {gameid::kLanes, "Lanes", GameCategory::kSkill, kUnratedPercent},
    {gameid::kQC, "Q.C.", GameCategory::kSkill, 6.0f},
    {gameid::kThirtySix, "Thirty Six", GameCategory::kSkill, 70.0f},
    {gameid::kFloradora, "Floradora", GameCategory::kLuck, 3.0f},
    {gameid::kYukonSpider, "Yukon Spider", GameCategory::kSkill, 5.0f},
    {gameid::kYukonKings, "Yukon Kings", GameCategory::kSkill, 30.0f},
    {gameid::kYukonCells, "Yukon Cells", GameCategory::kSkill, 70.0f},
    {gameid::kSpidike, "Spidike", GameCategory::kBalanced, 60.0f},
    {gameid::kSpideretteRegular, "Spiderette Regular", GameCategory::kBalanced, 15.0f},
    {gameid::kSpideretteBaby, "Spiderette Baby", GameCategory::kBalanced, 45.0f},
    {gameid::kWillOTheWisp, "Will o the Wisp", GameCategory::kBalanced, 19.0f},
    {gameid::kDuke, "Duke", GameCategory::kLuck, 97.0f},
    {gameid::kGalloway, "Galloway", GameCategory::kSkill, 10.0f},
    {gameid::kDutchess, "Dutchess", GameCategory::kLuck, 89.0f},
    {gameid::kDumfries, "Dumfries", GameCategory::kSkill, 19.0f},
    {gameid::kGate, "Gate", GameCategory::kLuck, 96.0f},
    {gameid::kLittleGate, "Little Gate", GameCategory::kBalanced, 23.0f},
}};

// Members in the order the select-game dialog lists them, which is not always by number.
constexpr GameId kAlhambraGroup[] = {gameid::kAlhambra, gameid::kGranada, gameid::kReserves};
// The position in the list is the index given to GetGroupMember: this is group 2, so (2, 0) is
// Alternations and (2, 1) is Blind Alleys.
constexpr GameId kAlternationsGroup[] = {gameid::kAlternations, gameid::kBlindAlleys,
                                         gameid::kBreakwater,   gameid::kInterchange,
                                         gameid::kPasSeul,      gameid::kUnlimited};
// The game that names a group need not come first: here it is the second member, after Beleaguered
// Castle.
constexpr GameId kBakersDosenGroup[] = {gameid::kBeleagueredCastle,   gameid::kBakersDosen,
                                        gameid::kCastlesInSpain,      gameid::kMartha,
                                        gameid::kPortugueseSolitaire, gameid::kSelectiveCastle,
                                        gameid::kSpanishPatience};
// The alphabet starts again at Duke after Munger. The lists are shown as written and nothing sorts
// them, so a new member must be put where it should appear.
constexpr GameId kCanfieldGroup[] = {
    gameid::kAcme,         gameid::kAmericanToad,   gameid::kAnnoDomini, gameid::kCanfield,
    gameid::kCanfieldRush, gameid::kDoubleCanfield, gameid::kMinerva,    gameid::kMunger,
    gameid::kDuke,         gameid::kDutchess,       gameid::kGate,       gameid::kLittleGate};
// Beleaguered Castle is also in the Bakers Dosen group. A game may belong to several groups, so
// adding up the group sizes does not give the number of games.
constexpr GameId kCanisterGroup[] = {gameid::kBeleagueredCastle, gameid::kCanister,
                                     gameid::kBritishCanister, gameid::kAmericanCanister};
// The length comes from the initialiser and reaches GetGroupSize through the span in the group
// table, so adding a member needs no count to be changed.
constexpr GameId kFreecellGroup[] = {gameid::kBakersGame, gameid::kEightOff, gameid::kFreecell,
                                     gameid::kPenguin, gameid::kTuxedo};
constexpr GameId kGolfGroup[] = {gameid::kAllInARow, gameid::kGolf, gameid::kPyramidGolf};
// Minerva and Munger are listed under Canfield as well, and East Haven under Miss Milligan.
constexpr GameId kKlondikeGroup[] = {
    gameid::kAthena,   gameid::kAuntMary,          gameid::kBrisbane,       gameid::kEastHaven,
    gameid::kKlondike, gameid::kMinerva,           gameid::kMunger,         gameid::kMystique,
    gameid::kSpidike,  gameid::kSpideretteRegular, gameid::kSpideretteBaby, gameid::kWillOTheWisp};
constexpr GameId kOsmosisGroup[] = {gameid::kBridesmaids, gameid::kFourByFive, gameid::kOsmosis,
                                    gameid::kPeek, gameid::kDiffusion};
// Category belongs to the game and not to the group: Fourteen Out is a skill game in its row,
// while the other four here are luck games.
constexpr GameId kSimplePairsGroup[] = {gameid::kBlockTen, gameid::kCrissCross,
                                        gameid::kFourteenOut, gameid::kPyramid,
                                        gameid::kSimplePairs};
constexpr GameId kSirTommyGroup[] = {gameid::kAcquaintance, gameid::kAssembly,
                                     gameid::kAuldLangSyne, gameid::kSirTommy,
                                     gameid::kTamOShanter};
constexpr GameId kSpiderGroup[] = {gameid::kApplegate,    gameid::kSpider,
                                   gameid::kScorpion,     gameid::kScorpionII,
                                   gameid::kScorpionHead, gameid::kScorpionTail};
// The name game is at index 1 here. As group 13 has two members, GetGroupMember(13, 1) gives St
// Helena and (13, 2) gives kNoGame.
constexpr GameId kStHelenaGroup[] = {gameid::kBoxKite, gameid::kStHelena};
constexpr GameId kYukonGroup[] = {
    gameid::kAlaska,     gameid::kAustralianPatience, gameid::kRussianSolitaire, gameid::kYukon,
    gameid::kYukonKings, gameid::kYukonSpider,        gameid::kYukonCells};
constexpr GameId kWingsGroup[] = {gameid::kBaldEagle, gameid::kEagleWing, gameid::kWings};
constexpr GameId kStonewallGroup[] = {gameid::kStonewall, gameid::kFlowerGarden, gameid::kBrigade};
constexpr GameId kCongressGroup[] = {gameid::kCongress,  gameid::kDieppe,     gameid::kDiplomat,
                                     gameid::kLadyPalk,  gameid::kParliament, gameid::kRowsOfFour,
                                     gameid::kWheatsheaf};
constexpr GameId kRoyalFamilyGroup[] = {gameid::kRoyalFamily, gameid::kIndefatigable,
                                        gameid::kBisley};
constexpr GameId kDeucesGroup[] = {gameid::kBritishSquare, gameid::kBusyAces, gameid::kDeuces,
                                   gameid::kCourtyard};
// East Haven appears here and in the Klondike group; each list holds its own entry, so taking it
// out of one leaves the other.
constexpr GameId kMissMilliganGroup[] = {gameid::kDoubleEastHaven, gameid::kEastHaven,
                                         gameid::kImperialGuards,  gameid::kLittleMilligan,
                                         gameid::kMillie,          gameid::kMissMilligan};
constexpr GameId kDumfriesGroup[] = {gameid::kDumfries, gameid::kGalloway};

// Group n of the dialog is row n - 1.
struct GroupRow {
  // An id rather than a text, so that the group's label is always the spelling in the game table.
  GameId nameGame;
  // Refers to one of the arrays above without owning it; those last for the whole program, so the
  // span never dangles.
  std::span<const GameId> members;
};

// The order of the rows is the group numbering: Alhambra is group 1 and Dumfries group 21. A row
// put in the middle renumbers all groups after it. A row left out would have an empty span, which
// GroupsAreWellFormed rejects.
constexpr std::array<GroupRow, kGroupCount> kGroupRows = {{
    {gameid::kAlhambra, kAlhambraGroup},
    {gameid::kAlternations, kAlternationsGroup},
    {gameid::kBakersDosen, kBakersDosenGroup},
    {gameid::kCanfield, kCanfieldGroup},
    {gameid::kCanister, kCanisterGroup},
    {gameid::kFreecell, kFreecellGroup},
    {gameid::kGolf, kGolfGroup},
    {gameid::kKlondike, kKlondikeGroup},
    {gameid::kOsmosis, kOsmosisGroup},
    {gameid::kSimplePairs, kSimplePairsGroup},
    {gameid::kSirTommy, kSirTommyGroup},
    {gameid::kSpider, kSpiderGroup},
    {gameid::kStHelena, kStHelenaGroup},
    {gameid::kYukon, kYukonGroup},
    {gameid::kWings, kWingsGroup},
    {gameid::kStonewall, kStonewallGroup},
    {gameid::kCongress, kCongressGroup},
    {gameid::kRoyalFamily, kRoyalFamilyGroup},
    {gameid::kDeuces, kDeucesGroup},
    {gameid::kMissMilligan, kMissMilliganGroup},
    {gameid::kDumfries, kDumfriesGroup},
}};

// Both ends are included. It is constexpr so that the compile-time checks and the run-time
// look-ups share one definition of a valid id.
constexpr bool IsInCatalogue(GameId id) { return id >= kFirstGameId && id <= kLastGameId; }

// Look-ups index the row table by id - 1, so the rows must be dense and in order.
constexpr bool RowsAreInIdOrder() {
  for (int i = 0; i < kGameCount; ++i) {
    // With two rows swapped, each of the two ids would silently get the other game's name,
    // category and rating.
    if (kGameRows[i].id != kFirstGameId + i) return false;
  }
  return true;
}
// Ties the id range to the table size. If the last id were raised without a new row, FindRow would
// accept it and point past the end of the table.
static_assert(kLastGameId - kFirstGameId + 1 == kGameCount);
static_assert(RowsAreInIdOrder());

// A group is named after one of its own members; the dialog relies on that to label the tree.
constexpr bool GroupsAreWellFormed() {
  for (const GroupRow& group : kGroupRows) {
    // Starts anew for each group, so a match in one group cannot vouch for the next.
    bool namesMember = false;
    if (group.members.empty()) return false;
    for (GameId member : group.members) {
      // GetGroupMember hands out members as they stand, so each must be an id that the other
      // look-ups know.
      if (!IsInCatalogue(member)) return false;
      if (member == group.nameGame) namesMember = true;
    }
    // As the name game equals a member, and members have passed the range test, it is a valid id
    // too. GetGroupName relies on this when it indexes the game table without a check.
    if (!namesMember) return false;
  }
  return true;
}
static_assert(GroupsAreWellFormed());

// The range is tested before the subtraction, so the index runs from 0 to kGameCount - 1. The
// pointer refers to the constant table and stays valid.
const GameRow* FindRow(GameId id) {
  return IsInCatalogue(id) ? &kGameRows[id - kFirstGameId] : nullptr;
}

// Group numbers start at 1 and rows at 0: group 1 is row 0, group 21 is row 20, while 0, 22 and
// negative numbers give null.
const GroupRow* FindGroup(int group) {
  return group >= 1 && group <= kGroupCount ? &kGroupRows[group - 1] : nullptr;
}

// Written out for ASCII so that the result does not depend on the locale; other characters come
// back unchanged.
constexpr char ToLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The same test as in FindRow, so an id accepted here has a name, a category and a rating of its
// own.
bool IsValidGameId(GameId id) { return IsInCatalogue(id); }

std::string_view GetGameName(GameId id) {
  const GameRow* row = FindRow(id);
  // No row is called "Unknown", so passing this answer to FindGameByName gives kNoGame and not
  // some game.
  return row != nullptr ? std::string_view(row->name) : std::string_view("Unknown");
}

GameCategory GetGameCategory(GameId id) {
  const GameRow* row = FindRow(id);
  // No row uses kUnknown, so this answer always means that the id is outside the catalogue.
  return row != nullptr ? row->category : GameCategory::kUnknown;
}

std::string_view GetCategoryName(GameCategory category) {
  // There is no default case, which lets a compiler warn when an enumerator is added without a
  // name here.
  switch (category) {
    case GameCategory::kBalanced:
      return "Balanced";
    case GameCategory::kSkill:
      return "Skill";
    case GameCategory::kLuck:
      return "Luck";
    case GameCategory::kUnknown:
      break;
  }
  // Also reached for values cast from out-of-range integers.
  return "Unknown";
}

float GetPercentRating(GameId id) {
  const GameRow* row = FindRow(id);
  return row != nullptr ? row->percentRating : kDefaultPercentRating;
}

// Unlike GetGameName it answers null and not a text for a bad number, so callers must test the
// result before making a string of it.
const char* GetGroupName(int group) {
  const GroupRow* row = FindGroup(group);
  return row != nullptr ? kGameRows[row->nameGame - kFirstGameId].name : nullptr;
}

int GetGroupSize(int group) {
  const GroupRow* row = FindGroup(group);
  // With 0 for an unknown group, a loop over its members simply does not run.
  return row != nullptr ? static_cast<int>(row->members.size()) : 0;
}

GameId GetGroupMember(int group, int index) {
  const GroupRow* row = FindGroup(group);
  // The null test must come first, because the last one reads the row. The cast is made only after
  // negative indexes are ruled out.
  if (row == nullptr || index < 0 || static_cast<std::size_t>(index) >= row->members.size()) {
    return kNoGame;
  }
  return row->members[static_cast<std::size_t>(index)];
}

std::string GetHelpAnchor(GameId id) {
  const GameRow* row = FindRow(id);
  // An empty result means that there is no such game, since each name in the table leaves at least
  // one letter.
  if (row == nullptr) return {};
  // Scorpion II has no section of its own in the rules file; it is described under Scorpion.
  if (id == gameid::kScorpionII) row = FindRow(gameid::kScorpion);
  // Built from the name alone: "Tam O'Shanter" gives "tamoshanter", "Q.C." gives "qc", and
  // Scorpion II, whose row was exchanged above, gives "scorpion".
  std::string anchor;
  for (const char* p = row->name; *p != '\0'; ++p) {
    // These three are the only characters in the table's names that are not letters. Anything else
    // in a new name, such as a hyphen or a digit, would stay in the anchor.
    if (*p == ' ' || *p == '\'' || *p == '.') continue;
    anchor.push_back(ToLowerAscii(*p));
  }
  return anchor;
}

// Goes through the table row by row and wants the exact spelling, case and spaces included:
// "Freecell" is found, "freecell" is not. "Alternation" and "Alternations" are two different
// games, so matching by a prefix would not do.
GameId FindGameByName(std::string_view name) {
  for (const GameRow& row : kGameRows) {
    if (name == row.name) return row.id;
  }
  return kNoGame;
}

}  // namespace solvenna
