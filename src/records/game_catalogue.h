// The compiled-in game catalogue: every game's number, name, category, rating and dialog group.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solvenna {

using GameId = std::int32_t;

inline constexpr GameId kNoGame = 0;
inline constexpr GameId kFirstGameId = 1;
inline constexpr GameId kLastGameId = 118;
inline constexpr int kGameCount = 118;
inline constexpr int kGroupCount = 21;

// Rating of the games that have none of their own.
inline constexpr float kDefaultPercentRating = 50.0f;

// Every game by name. The numbers are stored in the registry and in the recent and favourite
// lists, so they never change.
namespace gameid {
inline constexpr GameId kFreecell = 1;
inline constexpr GameId kKlondike = 2;
inline constexpr GameId kSpider = 3;
inline constexpr GameId kPyramid = 4;
inline constexpr GameId kPyramidGolf = 5;
inline constexpr GameId kGolf = 6;
inline constexpr GameId kFourteenOut = 7;
inline constexpr GameId kYukon = 8;
inline constexpr GameId kEastHaven = 9;
inline constexpr GameId kRussianSolitaire = 10;
inline constexpr GameId kBakersGame = 11;
inline constexpr GameId kEightOff = 12;
inline constexpr GameId kScorpion = 13;
inline constexpr GameId kScorpionII = 14;
inline constexpr GameId kScorpionTail = 15;
inline constexpr GameId kPenguin = 16;
inline constexpr GameId kTuxedo = 17;
inline constexpr GameId kCanfield = 18;
inline constexpr GameId kOsmosis = 19;
inline constexpr GameId kCanister = 20;
inline constexpr GameId kBritishCanister = 21;
inline constexpr GameId kAmericanCanister = 22;
inline constexpr GameId kAcesUp = 23;
inline constexpr GameId kBeleagueredCastle = 24;
inline constexpr GameId kSultan = 25;
inline constexpr GameId kAcme = 26;
inline constexpr GameId kAcquaintance = 27;
inline constexpr GameId kAuldLangSyne = 28;
inline constexpr GameId kSirTommy = 29;
inline constexpr GameId kTamOShanter = 30;
inline constexpr GameId kAllInARow = 31;
inline constexpr GameId kFourLeafClovers = 32;
inline constexpr GameId kAlternation = 33;
inline constexpr GameId kAlhambra = 34;
inline constexpr GameId kGranada = 35;
inline constexpr GameId kReserves = 36;
inline constexpr GameId kInterchange = 37;
inline constexpr GameId kAlternations = 38;
inline constexpr GameId kUnlimited = 39;
inline constexpr GameId kBreakwater = 40;
inline constexpr GameId kAmericanToad = 41;
inline constexpr GameId kDoubleCanfield = 42;
inline constexpr GameId kAssembly = 43;
inline constexpr GameId kAnnoDomini = 44;
inline constexpr GameId kAthena = 45;
inline constexpr GameId kScorpionHead = 46;
inline constexpr GameId kApplegate = 47;
inline constexpr GameId kMystique = 48;
inline constexpr GameId kMunger = 49;
inline constexpr GameId kMinerva = 50;
inline constexpr GameId kAuntMary = 51;
inline constexpr GameId kBrisbane = 52;
inline constexpr GameId kAustralianPatience = 53;
inline constexpr GameId kBakersDosen = 54;
inline constexpr GameId kMartha = 55;
inline constexpr GameId kCastlesInSpain = 56;
inline constexpr GameId kSpanishPatience = 57;
inline constexpr GameId kPortugueseSolitaire = 58;
inline constexpr GameId kBaldEagle = 59;
inline constexpr GameId kEagleWing = 60;
inline constexpr GameId kWings = 61;
inline constexpr GameId kBastilleDay = 62;
inline constexpr GameId kBlindAlleys = 63;
inline constexpr GameId kPasSeul = 64;
inline constexpr GameId kBlockTen = 65;
inline constexpr GameId kSimplePairs = 66;
inline constexpr GameId kBoxKite = 67;
inline constexpr GameId kStHelena = 68;
inline constexpr GameId kPeek = 69;
inline constexpr GameId kFourByFive = 70;
inline constexpr GameId kDiffusion = 71;
inline constexpr GameId kBridesmaids = 72;
inline constexpr GameId kStonewall = 73;
inline constexpr GameId kFlowerGarden = 74;
inline constexpr GameId kBrigade = 75;
inline constexpr GameId kDiplomat = 76;
inline constexpr GameId kLadyPalk = 77;
inline constexpr GameId kCongress = 78;
inline constexpr GameId kParliament = 79;
inline constexpr GameId kWheatsheaf = 80;
inline constexpr GameId kRowsOfFour = 81;
inline constexpr GameId kCarlton = 82;
inline constexpr GameId kOldCarlton = 83;
inline constexpr GameId kRoyalFamily = 84;
inline constexpr GameId kIndefatigable = 85;
inline constexpr GameId kBisley = 86;
inline constexpr GameId kSelectiveCastle = 87;
inline constexpr GameId kCanfieldRush = 88;
inline constexpr GameId kAlaska = 89;
inline constexpr GameId kBritishSquare = 90;
inline constexpr GameId kBusyAces = 91;
inline constexpr GameId kDeuces = 92;
inline constexpr GameId kCourtyard = 93;
inline constexpr GameId kLittleMilligan = 94;
inline constexpr GameId kMillie = 95;
inline constexpr GameId kDoubleEastHaven = 96;
inline constexpr GameId kMissMilligan = 97;
inline constexpr GameId kImperialGuards = 98;
inline constexpr GameId kDieppe = 99;
inline constexpr GameId kCrissCross = 100;
inline constexpr GameId kFiringSquad = 101;
inline constexpr GameId kLanes = 102;
inline constexpr GameId kQC = 103;
inline constexpr GameId kThirtySix = 104;
inline constexpr GameId kFloradora = 105;
inline constexpr GameId kYukonSpider = 106;
inline constexpr GameId kYukonKings = 107;
inline constexpr GameId kYukonCells = 108;
inline constexpr GameId kSpidike = 109;
inline constexpr GameId kSpideretteRegular = 110;
inline constexpr GameId kSpideretteBaby = 111;
inline constexpr GameId kWillOTheWisp = 112;
inline constexpr GameId kDuke = 113;
inline constexpr GameId kGalloway = 114;
inline constexpr GameId kDutchess = 115;
inline constexpr GameId kDumfries = 116;
inline constexpr GameId kGate = 117;
inline constexpr GameId kLittleGate = 118;
}  // namespace gameid

enum class GameCategory : std::int32_t { kUnknown = 0, kBalanced = 1, kSkill = 2, kLuck = 3 };

bool IsValidGameId(GameId id);

// The catalogue name doubles as the game's registry sub-key and saved-game file name.
// "Unknown" for any id outside the catalogue.
std::string_view GetGameName(GameId id);
GameCategory GetGameCategory(GameId id);
std::string_view GetCategoryName(GameCategory category);
// kDefaultPercentRating for unknown and unrated games.
float GetPercentRating(GameId id);

// Groups are numbered 1..kGroupCount. A game may stand in two groups, and some stand in none.
// nullptr for a group outside the range.
const char* GetGroupName(int group);
int GetGroupSize(int group);
// kNoGame when the group or the index is out of range.
GameId GetGroupMember(int group, int index);

// Section anchor in the rules help file; empty for an unknown id.
std::string GetHelpAnchor(GameId id);

// Exact, case-sensitive match of a catalogue name; kNoGame when nothing matches.
GameId FindGameByName(std::string_view name);

}  // namespace solvenna
