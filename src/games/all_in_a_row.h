// All In a Row: thirteen columns of four face-up cards whose top cards are played onto one
// foundation pile, each a rank above or below the last whatever the suit, turning the corner
// between King and Ace.
#pragma once

#include "framework/game.h"
#include "model/card.h"
#include "model/pile.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; columns add their index.
namespace allinarowkind {
constexpr int kFoundation = 0x100;
constexpr int kColumn = 0x200;
constexpr int kTransit = 0x400;
constexpr int kDeck = 0x800;
}  // namespace allinarowkind

class AllInARowGame final : public StatsGame {
 public:
  static constexpr int kColumns = 13;
  static constexpr int kCardsPerColumn = 4;

  AllInARowGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;

  FannedPile columns[kColumns];
  FannedPile foundation;
  Pile deck;
  FannedPile transitPile;
};

}  // namespace solvenna
