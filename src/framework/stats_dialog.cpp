// The statistics dialog: its template, filling the fields and clearing the record.
#include "framework/stats_dialog.h"

#include <cstdint>
#include <utility>

#include "framework/game.h"
#include "records/statistics.h"

namespace solvenna {

namespace {

// The ids Fill blanks when no record can be read. A value label missing from this list would keep
// its previous text in that case.
constexpr int kFields[] = {
    statsid::kSessionPercent, statsid::kSessionWon,  statsid::kSessionLost,
    statsid::kTotalPercent,   statsid::kTotalWon,    statsid::kTotalLost,
    statsid::kLongestWon,     statsid::kLongestLost, statsid::kCurrent,
};

// The session counters are signed in the game; they are counts, so they are shown and rated as
// the unsigned numbers they are.
std::uint32_t Count(std::int32_t counter) { return static_cast<std::uint32_t>(counter); }

}  // namespace

std::string StatsDialogTitle(const Game& game) { return game.GetName() + " statistics"; }

bool ConfirmClearStats(const Game& game) {
  MessageBoxes* boxes = game.GetHost().boxes;
  return boxes == nullptr ||
         boxes->Ask(MessageBoxes::kCaption, "Clear the statistics of " + game.GetName() + "?");
}

StatsDialog::StatsDialog(StatsGame& game, std::string keyName)
    : game_(game), keyName_(std::move(keyName)) {
  // Copied by value because the static template is shared between dialogs, while the title set
  // next differs per game.
  template_ = BaseTemplate();
  template_.title = StatsDialogTitle(game_);
}

const DialogTemplate& StatsDialog::Template() const { return template_; }

const DialogTemplate& StatsDialog::BaseTemplate() {
  using C = ControlClass;
  // Built on the first call and kept for the life of the program, so returning a reference is
  // sound. Labels with id -1 are fixed captions; those with a statsid start empty and get their
  // text from Fill.
  static const DialogTemplate kTemplate{
      kResourceId,
      "Dialog",
      {
          {C::kLabel, -1, "This session", 10, 8, 70, 10},
          {C::kLabel, statsid::kSessionPercent, "", 90, 8, 30, 10},
          {C::kLabel, -1, "%", 122, 8, 10, 10},
          {C::kLabel, -1, "won", 20, 20, 60, 10},
          {C::kLabel, statsid::kSessionWon, "", 90, 20, 40, 10},
          {C::kLabel, -1, "lost", 20, 32, 60, 10},
          {C::kLabel, statsid::kSessionLost, "", 90, 32, 40, 10},

          {C::kLabel, -1, "Total", 10, 50, 70, 10},
          {C::kLabel, statsid::kTotalPercent, "", 90, 50, 30, 10},
          {C::kLabel, -1, "%", 122, 50, 10, 10},
          {C::kLabel, -1, "won", 20, 62, 60, 10},
          {C::kLabel, statsid::kTotalWon, "", 90, 62, 40, 10},
          {C::kLabel, -1, "lost", 20, 74, 60, 10},
          {C::kLabel, statsid::kTotalLost, "", 90, 74, 40, 10},

          {C::kLabel, -1, "Streaks", 10, 92, 70, 10},
          {C::kLabel, -1, "won", 20, 104, 60, 10},
          {C::kLabel, statsid::kLongestWon, "", 90, 104, 40, 10},
          {C::kLabel, -1, "lost", 20, 116, 60, 10},
          {C::kLabel, statsid::kLongestLost, "", 90, 116, 40, 10},
          {C::kLabel, -1, "current", 20, 128, 60, 10},
          {C::kLabel, statsid::kCurrent, "", 90, 128, 60, 10},

          {C::kButton, statsid::kClear, "Clear", 20, 144, 50, 14},
          {C::kButton, dlgid::kOk, "Ok", 90, 144, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void StatsDialog::OnInit(Dialog& dialog) { Fill(dialog); }

void StatsDialog::OnCommand(Dialog& dialog, int id) {
  // Clear is handled completely here and never reaches the base class; any other id, Ok included,
  // is passed on to it.
  if (id == statsid::kClear) {
    if (!ConfirmClearStats(game_)) return;
    // The record is overwritten before Fill runs, because Fill reads it back from the registry
    // rather than taking values from here.
    WriteStats(game_.GetHost().registry, StatsRecord{}, keyName_);
    // The session counters belong to the game object, not to the stored record, so they need their
    // own reset.
    game_.sessionWins = 0;
    game_.sessionLosses = 0;
    Fill(dialog);
    return;
  }
  DialogModel::OnCommand(dialog, id);
}

void StatsDialog::Fill(Dialog& dialog) const {
  StatsRecord record;
  // Without a record the session fields are blanked too, even when the game has counted wins or
  // losses.
  if (!ReadStats(game_.GetHost().registry, record, keyName_)) {
    for (int id : kFields) dialog.SetText(id, "");
    return;
  }
  const std::uint32_t sessionWon = Count(game_.GetSessionWins());
  const std::uint32_t sessionLost = Count(game_.GetSessionLosses());
  auto show = [&dialog](int id, std::uint32_t value) { dialog.SetText(id, std::to_string(value)); };
  // Percentages are not stored: both are derived from the won and lost counts at each fill, so
  // they cannot drift from the numbers beside them.
  dialog.SetText(statsid::kSessionPercent, std::to_string(PercentWon(sessionWon, sessionLost)));
  show(statsid::kSessionWon, sessionWon);
  show(statsid::kSessionLost, sessionLost);
  dialog.SetText(statsid::kTotalPercent, std::to_string(PercentWon(record.wins, record.losses)));
  show(statsid::kTotalWon, record.wins);
  show(statsid::kTotalLost, record.losses);
  show(statsid::kLongestWon, record.longestWinStreak);
  show(statsid::kLongestLost, record.longestLossStreak);
  // Any type other than 1 reads as a loss: a current streak of 3 shows "3 won" with type 1 and "3
  // loss" with type 0.
  dialog.SetText(statsid::kCurrent,
                 std::to_string(record.current) + (record.currentType == 1 ? " won" : " loss"));
}

bool RunStatsDialog(StatsGame& game) { return RunStatsDialog(game, game.GetName()); }

bool RunStatsDialog(StatsGame& game, std::string_view keyName) {
  DialogRunner* runner = game.GetHost().dialogs;
  if (runner == nullptr) return false;
  // The model owns a copy of the key, so it does not depend on the storage behind the view while
  // the dialog runs.
  StatsDialog model(game, std::string(keyName));
  // The model lives in this stack frame and is passed by reference, so the runner must not hold on
  // to it after Run returns.
  runner->Run(model);
  return false;
}

}  // namespace solvenna
