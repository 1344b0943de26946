// Klondike and Athena: one deck, seven columns, draw one or three, Standard and Vegas scoring.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/dialog.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/bitmap.h"
#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

class Registry;

// Kind codes of the piles; foundations and columns add their index.
namespace klondikekind {
constexpr int kStock = 0x100;
constexpr int kWaste = 0x200;
constexpr int kFoundation = 0x400;
constexpr int kColumn = 0x800;
constexpr int kTransit = 0x1000;
}  // namespace klondikekind

// Values of the "Score system" option.
namespace scoresystem {
constexpr int kNone = 0;
constexpr int kStandard = 1;
constexpr int kVegas = 2;
}  // namespace scoresystem

// Control ids of the options dialog (119) and the records dialog (120).
namespace klondikeid {
constexpr int kDrawOne = 1016;
constexpr int kDrawThree = 1017;
constexpr int kStandard = 1018;
constexpr int kVegas = 1019;
constexpr int kNone = 1020;
constexpr int kTiming = 1021;
constexpr int kCumulative = 1022;
constexpr int kAutocomplete = 1023;

constexpr int kBestScores = 1023;
constexpr int kClearTime = 1024;
constexpr int kVegasScores = 1025;
constexpr int kClearBestGame = 1026;
constexpr int kBestTime = 1027;
constexpr int kClearScores = 1028;
constexpr int kBestGame = 1029;
constexpr int kClearVegas = 1030;
}  // namespace klondikeid

// The key whose values are read when the game's own key lacks them.
constexpr std::string_view kSharedSolitaireKey = "Solitair";

// A value of the game's key, else of the shared key; missing when neither has it.
std::optional<std::uint32_t> ReadSolitaireValue(const Registry* registry, std::string_view gameKey,
                                                std::string_view value);

class KlondikeGame final : public Game {
 public:
  static constexpr int kFoundations = 4;
  static constexpr int kColumns = 7;

  KlondikeGame(const Host& host, GameId id);

  void Init() override;
  int Deal(int number) override;
  bool IsWon() override;
  bool HasMovesLeft() override { return true; }

  void OnPileTapped(Pile* pile, int index) override;
  bool CanDrag(Pile* pile, int index) override;
  bool TryMove(Pile* carried, Pile* from, Pile* to) override;
  bool CanPlace(int fromKind, const Card* card, Pile* target) override;
  void AutoMoves() override;
  bool IsSafeAutoPlay(int rank, int suit) override;

  void OnMoveDone(Move* move) override;
  void OnTimer() override;
  void EndGame(bool uncounted) override;
  void DrawOverlay(Bitmap& target) override;

  bool ShowOptions() override;
  bool ShowStatistics() override;
  void LoadOptions() override;
  void SaveOptions() override;

  bool IsAthena() const { return gameId == gameid::kAthena; }
  // Under Vegas scoring the waste may be turned over once drawing one, twice drawing three.
  bool RedealLimitReached() const;

  Pile foundations[kFoundations];
  FannedPile tableau[kColumns];
  FannedPile stock;
  WastePile waste;
  FannedPile transitPile;

  std::int32_t drawCount = 1;
  std::int32_t score = 0;
  std::int32_t startScore = 0;
  std::int32_t scoreSystem = scoresystem::kNone;
  bool cumulate = true;
  std::int32_t redeals = 0;
  std::int32_t lastTimeBucket = 0;

 protected:
  void OnTrailerApplied() override;

 private:
  void TapStock();
  void Score(Move& move);
  int StandardPoints(const Move& move) const;
  int VegasPoints(const Move& move) const;
  void AddScore(std::int64_t points);
  void RecordEnd();
  std::optional<std::uint32_t> ReadValue(std::string_view value) const;
  std::int32_t ReadSigned(std::string_view value) const;
  void WriteValue(std::string_view value, std::uint32_t data) const;

  // The scoring the game in progress was dealt (or loaded) with: the options dialog changes
  // scoreSystem before the abandoned game is ended, and that game must be filed under its own.
  std::int32_t dealScoreSystem_ = scoresystem::kNone;
};

// The options the dialog shows and returns.
struct KlondikeOptions {
  std::int32_t drawCount = 1;
  std::int32_t scoreSystem = scoresystem::kNone;
  bool timing = false;
  bool cumulate = true;
  bool autocomplete = true;
};

// Dialog 119: draw count, scoring, timing, the Vegas bank and Autocomplete. "Cumulative scores"
// only means something under Vegas, so it is enabled only while Vegas is chosen.
class KlondikeOptionsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 119;

  explicit KlondikeOptionsDialog(const KlondikeOptions& current) : initial_(current) {}

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

  // The options as they stood at "Ok"; empty when the dialog was closed any other way.
  const std::optional<KlondikeOptions>& Chosen() const { return chosen_; }

 private:
  KlondikeOptions initial_;
  std::optional<KlondikeOptions> chosen_;
};

// Dialog 120: best scores, best time, the Vegas bank and the best Vegas game, each with a button
// that clears it in the game's own key.
class KlondikeStatsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 120;

  // Reads and clears the values under `gameKey`; the title names `game`, and Clear asks first.
  KlondikeStatsDialog(const Game& game, std::string gameKey);

  const DialogTemplate& Template() const override { return template_; }
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

 private:
  static const DialogTemplate& BaseTemplate();

  const Game& game_;
  Registry* registry_;
  std::string gameKey_;
  DialogTemplate template_;
};

}  // namespace solvenna
