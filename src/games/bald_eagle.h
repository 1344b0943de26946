// The Eagle Wing family: Bald Eagle, Eagle Wing and Wings. Eight short columns (the wings) in a
// V below four foundations, a face-up reserve (the trunk) that refills emptied columns, and a
// stock turned onto a waste. Foundations are built up in suit from a base rank chosen by the
// deal, turning the corner from King to Ace.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/dialog.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations and columns add their index.
namespace eaglekind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kReserve = 0x2000;
}  // namespace eaglekind

// One row of the family's table.
struct EagleWingVariant {
  GameId id;
  std::int16_t reserveCards;
  std::int16_t redeals;
  std::int16_t drawCount;  // cards per stock tap at the deal
  bool drawShrinks;        // one card fewer per tap after each redeal, never below one
  bool shortColumns;       // columns hold at most three cards and give runs of one suit
  bool ownOptions;         // the reserve size and the redeals are options (dialog 133)
};

// id, reserve cards, redeals, draw count, draw shrinks, short columns, own options.
inline constexpr EagleWingVariant kEagleWingVariants[] = {
    {gameid::kBaldEagle, 17, 2, 3, true, true, false},
    {gameid::kEagleWing, 13, 1, 1, false, true, true},
    {gameid::kWings, 13, 0, 1, false, false, false},
};

class EagleWingGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 8;
  static constexpr int kMaxColumnCards = 3;  // Bald Eagle and Eagle Wing

  static constexpr const auto& kVariants = kEagleWingVariants;

  EagleWingGame(const Host& host, const EagleWingVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;

  bool ShowOptions() override;
  void LoadOptions() override;
  void SaveOptions() override;

  const EagleWingVariant& Variant() const { return variant_; }

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  Pile stock;
  Pile waste;
  Pile reserve;
  FannedPile transitPile;

  std::int32_t reserveCards = 13;
  std::int32_t redealsUsed = 0;
  std::int32_t redealsAllowed = 0;
  std::int32_t baseRank = 0;
  std::int32_t drawCount = 1;

 protected:
  void OnTrailerApplied() override;

 private:
  void TurnStock();

  const EagleWingVariant& variant_;
};

// The options of dialog 133.
struct EagleWingOptions {
  std::int32_t reserveCards = 13;
  std::int32_t redeals = 1;
  bool autocomplete = true;
};

// Control ids of dialog 133.
namespace eagleid {
constexpr int kReserveList = 1050;
constexpr int kNoRedeal = 1051;
constexpr int kOneRedeal = 1052;
constexpr int kTwoRedeals = 1053;
}  // namespace eagleid

// Dialog 133: the reserve size (13 to 21 cards), the redeals (none, one or two) and Autocomplete.
class EagleWingOptionsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 133;

  explicit EagleWingOptionsDialog(const EagleWingOptions& current) : initial_(current) {}

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

  // The options as they stood at "Ok"; empty when the dialog was closed any other way.
  const std::optional<EagleWingOptions>& Chosen() const { return chosen_; }
  // True when "Ok" changed the reserve size or the redeals (Autocomplete alone does not count).
  bool Changed() const { return changed_; }

 private:
  EagleWingOptions initial_;
  std::optional<EagleWingOptions> chosen_;
  bool changed_ = false;
};

}  // namespace solvenna
