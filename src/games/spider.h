// Spider: two decks in ten columns, one, two or four suits, Standard and Tessane scoring, and
// statistics kept apart for each suit count.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/dialog.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/bitmap.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

class Registry;

// Kind codes of the piles; every group adds the pile's index.
namespace spiderkind {
constexpr int kStock = 0x100;
constexpr int kFoundation = 0x200;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace spiderkind

// Values of the "Score System" option.
namespace spiderscore {
constexpr int kStandard = 0;
constexpr int kTessane = 1;
}  // namespace spiderscore

// Control ids of the options dialog (124) and the statistics dialog (125).
namespace spiderid {
constexpr int kStandard = 1018;
constexpr int kTessane = 1019;
constexpr int kTiming = 1021;
constexpr int kCumulative = 1022;
constexpr int kShowScores = 1023;
constexpr int kOneSuit = 1025;
constexpr int kTwoSuits = 1026;
constexpr int kFourSuits = 1027;
constexpr int kAnimation = 1039;

constexpr int kTabs = 1028;
constexpr int kBestScores = 1013;
constexpr int kTessaneBest = 1048;
}  // namespace spiderid

// The options the dialog shows and returns.
struct SpiderOptions {
  std::int32_t suits = 1;
  std::int32_t scoreSystem = spiderscore::kStandard;
  bool showScores = true;
  std::int32_t animationLevel = 0;
  bool timing = false;
  bool cumulative = false;
};

// The settings key of suit count n: "Spider\n".
std::string SpiderStatsKey(std::string_view gameName, int suits);

class SpiderGame final : public Game {
 public:
  static constexpr int kFoundations = 8;
  static constexpr int kStockPiles = 6;
  static constexpr int kColumns = 10;
  static constexpr int kRowsInStock = 5;  // stock piles 0..4 hold a row each
  static constexpr int kOpeningPile = 5;  // stock pile 5 holds the opening deal
  static constexpr int kMaxAnimationLevel = 7;
  static constexpr int kFirstTessaneStep = 16;

  SpiderGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool CanDrop(Pile* target, Pile* transitPile) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;

  void OnMoveDone(Move* move) override;
  void Undo() override;
  void EndGame(bool uncounted) override;
  void DrawOverlay(Bitmap& target) override;

  bool ShowOptions() override;
  bool ShowStatistics() override;
  void LoadOptions() override;
  void SaveOptions() override;

  // The session counters of suit count 1, 2 or 4 (0 for any other).
  std::uint32_t GetSessionWins(int suits) const;
  std::uint32_t GetSessionLosses(int suits) const;
  // Zeroes the session counters of one suit count (the statistics dialog's "Clear").
  void ClearSession(int suits);

  SpiderOptions Options() const;

  FannedPile foundations[kFoundations];
  FannedPile stock[kStockPiles];
  FannedPile columns[kColumns];
  FannedPile transitPile;

  std::int32_t suitCount = 1;
  bool cumulative = false;
  std::int32_t score = 0;
  std::int32_t reservedScore = 0;
  // The old suit count after the options dialog changed it while a game was in progress, so that
  // game is filed under the suit count it was dealt with; 0 otherwise.
  std::int32_t suitsInProgress = 0;
  bool showScores = true;
  std::int32_t animationLevel = 0;
  bool animate = true;
  std::int32_t scoreSystem = spiderscore::kStandard;
  std::int32_t lastDestinationKind = 0;
  std::int32_t tessaneStep = kFirstTessaneStep;

 protected:
  void OnTrailerApplied() override;
  // A new layout puts the bottom row back at its place, then lifts it as the moves do.
  void OnLayout() override { AdjustBottomRow(); }

 private:
  void TapStock();
  // Moves a bottom-row column up or down so that it stays on the table.
  void AdjustColumn(Pile* column);
  void AdjustBottomRow();
  void ScoreDrag(const Pile* source, const Pile* destination);
  void RecordEnd();
  std::string StatsKey(int suits) const;

  // The top-left y of the top row and the bottom row's place when nothing pushes it up.
  std::int32_t topRowY_ = 0;
  std::int32_t bottomRowY_ = 0;
  // The scoring the game in progress was dealt (or loaded) with: its final score is stored as a
  // score of that system even when the options dialog switched systems before the game ended.
  std::int32_t dealScoreSystem_ = spiderscore::kStandard;
  std::array<std::uint32_t, 3> sessionWins_{};
  std::array<std::uint32_t, 3> sessionLosses_{};
  Pile deck_;
};

// Dialog 124: difficulty, scoring, the score line and the animation speed. "Timing" and
// "Cumulative scores" are kept hidden; they carry their values through the dialog.
class SpiderOptionsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 124;

  explicit SpiderOptionsDialog(const SpiderOptions& current) : initial_(current) {}

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

  // The options as they stood at "Ok"; empty when the dialog was closed any other way.
  const std::optional<SpiderOptions>& Chosen() const { return chosen_; }

 private:
  SpiderOptions initial_;
  std::optional<SpiderOptions> chosen_;
};

// Dialog 125: one tab per suit count with its best scores, session and total results and
// streaks; "Clear" zeroes the session and the stored record of the shown suit count.
class SpiderStatsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 125;

  // The title names the game.
  explicit SpiderStatsDialog(SpiderGame& game);

  const DialogTemplate& Template() const override { return template_; }
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;
  void OnTabChanged(Dialog& dialog, int id, int page) override;

 private:
  static const DialogTemplate& BaseTemplate();
  void Fill(Dialog& dialog) const;

  SpiderGame& game_;
  int suits_ = 1;
  DialogTemplate template_;
};

}  // namespace solvenna
