// Penguin and Tuxedo: one deck dealt face up into seven columns, with seven single-card cells and
// four foundations built up in suit from a base rank, wrapping from King to Ace.
#pragma once

#include <cstdint>

#include "framework/game.h"
#include "model/pile.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

// Kind codes of the piles; foundations, columns and cells add their index.
namespace penguinkind {
constexpr int kFoundation = 0x100;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
constexpr int kCell = 0x2000;
constexpr int kDeck = 0x4000;
}  // namespace penguinkind

class PenguinGame : public StatsGame {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 7;
  static constexpr int kCells = 7;

  PenguinGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool ShowOptions() override;
  bool ReadState(BinaryReader& in) override;

  // Sends the wanted card (rank, suit) from the top of a cell or a column to `foundation`;
  // false when no such card lies on top.
  virtual bool MoveWantedCard(int rank, int suit, Pile* foundation);

  // 0..12; -1 after a failed load.
  std::int32_t baseRank = 0;

  Pile foundations[kFoundations];
  FannedPile columns[kColumns];
  FannedPile cells[kCells];
  FannedPile transitPile;
  Pile deck;

 protected:
  // Clears the table and fills the deck, shuffled; returns the seed.
  int PrepareDeck(int number);
  // Down in alternating colours; a King follows an Ace unless the Ace is the base.
  Build ColumnBuild() const;
  // The rest of the deck face up to the columns in turn, and the base part of every deal.
  void DealColumns(int seed);
  // The first card of `rank` (and of `suit` unless `anySuit`) on top of a cell, then of a
  // column, goes to `foundation`.
  bool MoveFirstMatching(int rank, int suit, bool anySuit, Pile* foundation);

 private:
  bool IsSafe(int rank, int suit) const;
};

class TuxedoGame final : public PenguinGame {
 public:
  using PenguinGame::PenguinGame;

  int Deal(int number) override;
  bool MoveWantedCard(int rank, int suit, Pile* foundation) override;
};

}  // namespace solvenna
