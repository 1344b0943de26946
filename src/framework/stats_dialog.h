// The statistics dialog of a game that keeps win/loss statistics (template 117).
#pragma once

#include <string>
#include <string_view>

#include "framework/dialog.h"

namespace solvenna {

class Game;
class StatsGame;

namespace statsid {
constexpr int kSessionWon = 1003;
constexpr int kTotalWon = 1004;
constexpr int kSessionLost = 1005;
constexpr int kTotalLost = 1006;
constexpr int kLongestWon = 1007;
constexpr int kLongestLost = 1008;
constexpr int kSessionPercent = 1009;
constexpr int kTotalPercent = 1010;
constexpr int kClear = 1011;
constexpr int kCurrent = 1012;
}  // namespace statsid

// Shows the session counters of `game` and the record stored under `keyName`; "Clear" zeroes
// both.
class StatsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 117;

  StatsDialog(StatsGame& game, std::string keyName);

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

 private:
  // The template as drawn; the dialog's own copy carries the game's name as its title.
  static const DialogTemplate& BaseTemplate();
  // Every field empty when the key holds no record under either root, else all of them filled.
  void Fill(Dialog& dialog) const;

  StatsGame& game_;
  std::string keyName_;
  DialogTemplate template_;
};

// The title of a statistics dialog: it names the game ("Klondike statistics").
std::string StatsDialogTitle(const Game& game);
// Asks the player before statistics are cleared ("Clear the statistics of Klondike?"); true
// when there is no one to ask (no message boxes).
bool ConfirmClearStats(const Game& game);

// The statistics command: the dialog for the record under the game's name (or `keyName`).
// Always false: nothing for the caller to redo.
bool RunStatsDialog(StatsGame& game);
bool RunStatsDialog(StatsGame& game, std::string_view keyName);

}  // namespace solvenna
