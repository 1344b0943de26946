// The Canfield family: Canfield, American Toad, Double Canfield and Canfield Rush. A reserve feeds
// the columns, the stock is drawn one or three at a time, and the foundations start from the rank
// of the first card dealt and wrap from King to Ace. Statistics are kept apart for each draw mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/game.h"
#include "framework/moves.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace canfieldkind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kReserve = 0x2000;
}  // namespace canfieldkind

// Control ids of the options dialog (131) and the statistics dialog (132).
namespace canfieldid {
constexpr int kDrawOne = 1016;
constexpr int kDrawThree = 1017;
constexpr int kTiming = 1021;
constexpr int kAutocomplete = 1023;

constexpr int kClear = 1011;
// The statistics fields of one draw mode.
struct StatsFields {
  int sessionWon;
  int sessionLost;
  int sessionPercent;
  int totalWon;
  int totalLost;
  int totalPercent;
  int longestWon;
  int longestLost;
  int current;
};
constexpr StatsFields kDrawOneFields{1003, 1005, 1009, 1004, 1006, 1010, 1007, 1008, 1012};
constexpr StatsFields kDrawThreeFields{1013, 1015, 1019, 1014, 1016, 1020, 1017, 1018, 1021};
}  // namespace canfieldid

// The family's deal: one card face up to each target in order, then `reserveCards` face up onto
// the reserve. Never taken back.
class CanfieldDealMove final : public CardSequenceMove {
 public:
  CanfieldDealMove(Pile* stock, std::vector<Pile*> targets, Pile* reservePile, int reserveCards,
                   Pile* transitPile);

 protected:
  bool NextTransfer(Transfer& next) override;

 private:
  Pile* stock_;
  std::vector<Pile*> targets_;
  Pile* reserve_;
  int reserveCards_;
  std::size_t next_ = 0;
  int reserveDealt_ = 0;
};

inline constexpr std::int32_t kCanfieldUnlimited = 10000;  // no redeal limit

// One row of the family's table.
struct CanfieldVariant {
  GameId id;
  std::int16_t decks;
  std::int16_t foundations;
  std::int16_t columns;
  std::int16_t reserveCards;
  std::int32_t redealLimit;  // CanfieldGame::kCanfieldUnlimited: no limit
  bool sameSuit;             // columns are built down in suit, else in alternating colours
  bool reserveAcross;        // two rows of piles under a reserve fanned to the right
  bool narrowingDraw;        // draws three, then two, then one card a pass; no draw choice
  const char* drawOneKey;    // statistics keys of the two draw modes
  const char* drawThreeKey;
};

// id, decks, foundations, columns, reserve cards, redeal limit, same suit, reserve across,
// narrowing draw, statistics keys (draw one, draw three).
inline constexpr CanfieldVariant kCanfieldVariants[] = {
    {gameid::kCanfield, 1, 4, 4, 13, kCanfieldUnlimited, false, false, false, "Canfield1",
     "Canfield3"},
    {gameid::kAmericanToad, 2, 8, 8, 19, 1, true, true, false, "AmericanToad1", "AmericanToad3"},
    {gameid::kDoubleCanfield, 2, 8, 5, 13, kCanfieldUnlimited, false, true, false,
     "DoubleCanfield1", "DoubleCanfield3"},
    {gameid::kCanfieldRush, 1, 4, 4, 13, 2, false, false, true, "Canfield Rush", "Canfield Rush"},
};

class CanfieldGame final : public Game {
 public:
  static constexpr int kMaxFoundations = 8;
  static constexpr int kMaxColumns = 8;
  static constexpr int kUnlimited = kCanfieldUnlimited;
  static constexpr const auto& kVariants = kCanfieldVariants;

  CanfieldGame(const Host& host, const CanfieldVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  void OnMoveDone(Move* move) override;
  void EndGame(bool uncounted) override;

  bool ShowOptions() override;
  bool ShowStatistics() override;
  void LoadOptions() override;
  void SaveOptions() override;
  bool ReadState(BinaryReader& in) override;

  // Moves the card of `rank` and `suit` from the top of the reserve, the waste or a column (first
  // found in that order) onto `foundation`; false when none of them shows it.
  virtual bool MoveToFoundation(int rank, int suit, Pile* foundation);
  // Session counters of a draw mode: 3 selects draw three, anything else draw one.
  virtual std::uint32_t GetDrawWins(int draws) const;
  virtual std::uint32_t GetDrawLosses(int draws) const;
  // The statistics key of a draw mode: 1 selects the draw-one key, anything else draw three.
  virtual std::string GetStatsKey(int draws) const;

  // Zeroes the four session counters.
  void ClearSession();
  const CanfieldVariant& Variant() const { return variant_; }
  bool RedealsExhausted() const { return redeals >= variant_.redealLimit; }

  Pile foundations[kMaxFoundations];
  FannedPile columns[kMaxColumns];
  FannedPile stock;
  WastePile waste;
  FannedPile reserve;
  FannedPile transitPile;

  std::int32_t baseRank = 0;  // -1 after a failed load
  std::int32_t drawCount = 3;
  std::int32_t redeals = 0;
  std::uint32_t drawOneWins = 0;
  std::uint32_t drawOneLosses = 0;
  std::uint32_t drawThreeWins = 0;
  std::uint32_t drawThreeLosses = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  // How the columns are built: down in suit or in alternating colours, King on Ace when the
  // foundations wrap from King to Ace.
  Build ColumnBuild() const;
  void TapStock();
  // Does a non-empty foundation hold a card of `rank`? It runs up from its bottom card.
  static bool Holds(const Pile& foundation, int rank);
  // A wanted card other than an Ace goes up by itself only when enough foundations of the other
  // colour already hold the rank below it.
  bool IsSafeWanted(int rank, int suit) const;
  void UpdateStockMarker();

  const CanfieldVariant& variant_;
  // The draw mode the game in progress was dealt (or loaded) with: the options dialog changes
  // drawCount before the abandoned game is ended, and that game must be filed under its own mode.
  std::int32_t dealDrawCount_ = 3;
};

// The options the dialog shows and returns.
struct CanfieldOptions {
  std::int32_t drawCount = 3;
  bool timing = false;
  bool autocomplete = true;
};

// Dialog 131: draw one or three (both disabled where the game fixes its draws), Autocomplete and
// the hidden Timing box.
class CanfieldOptionsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 131;

  CanfieldOptionsDialog(const CanfieldOptions& current, bool drawFixed)
      : initial_(current), drawFixed_(drawFixed) {}

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

  // The options as they stood at "Ok"; empty when the dialog was closed any other way.
  const std::optional<CanfieldOptions>& Chosen() const { return chosen_; }

 private:
  CanfieldOptions initial_;
  bool drawFixed_;
  std::optional<CanfieldOptions> chosen_;
};

// Dialog 132: the session counters and stored records of both draw modes side by side; "Clear"
// zeroes them all.
class CanfieldStatsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 132;

  // The title names the game.
  explicit CanfieldStatsDialog(CanfieldGame& game);

  const DialogTemplate& Template() const override { return template_; }
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

 private:
  static const DialogTemplate& BaseTemplate();
  void Fill(Dialog& dialog) const;
  void FillMode(Dialog& dialog, int draws, const canfieldid::StatsFields& fields) const;

  CanfieldGame& game_;
  DialogTemplate template_;
};

}  // namespace solvenna
