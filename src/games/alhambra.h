// The Alhambra family: Alhambra, Granada and Reserves. Two decks; four foundations go up from
// the Ace and four down from the King, each in suit, fed from reserves whose top cards are free
// and from a waste that is itself built on, up or down; the stock is turned three times through.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations, reserves and wastes add their index.
namespace alhambrakind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kReserve = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace alhambrakind

// One row of the family's table.
struct AlhambraVariant {
  GameId id;
  std::int16_t reserves;
  std::int16_t reserveCards;
  std::int16_t wastes;  // more than one: each stock tap deals a card to every waste
  Build wasteBuild;     // up or down, turning the corner from King to Ace
  bool emptyWasteTakesAny;
  bool autoPlays;  // with Autocomplete on, free cards go up by themselves
};

// id, reserves, cards each, wastes, the waste's build, empty waste takes any, plays itself.
inline constexpr AlhambraVariant kAlhambraVariants[] = {
    {gameid::kAlhambra, 8, 4, 1, Build::SameSuitEither.Wrapping(), false, true},
    {gameid::kGranada, 8, 4, 4, Build::SameSuitEither.Wrapping(), true, false},
    {gameid::kReserves, 4, 12, 1, Build::AnySuitEither.Wrapping(), false, false},
};

class AlhambraGame final : public StatsGame {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kMaxReserves = 8;
  static constexpr int kMaxWastes = 4;
  static constexpr const auto& kVariants = kAlhambraVariants;

  AlhambraGame(const Host& host, const AlhambraVariant& variant);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  void OnMoveDone(Move* move) override;

  bool ShowOptions() override;

  const AlhambraVariant& Variant() const { return variant_; }
  std::int32_t RedealsUsed() const { return redeals; }

  Pile foundations[kFoundations];
  FannedPile reserves[kMaxReserves];
  Pile stock;
  Pile wastes[kMaxWastes];
  FannedPile transitPile;

 protected:
  void OnTrailerApplied() override { UpdateStockMarker(); }

 private:
  static constexpr std::int32_t kRedealLimit = 2;

  bool RedealsExhausted() const { return redeals >= kRedealLimit; }
  void UpdateStockMarker();
  void TapStock();

  const AlhambraVariant& variant_;
  std::int32_t redeals = 0;
};

}  // namespace solvenna
