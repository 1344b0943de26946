// The game-number dialog (template 116): the player types the number of the deal to play.
#pragma once

#include <string_view>

#include "framework/dialog.h"

namespace solvenna {

namespace numberid {
constexpr int kNumber = 1002;
}  // namespace numberid

class GameNumberDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 116;
  // The field keeps this many characters; the conversion reads no more.
  static constexpr std::size_t kMaxChars = 19;

  // `current` is the number of the deal on the table (shown when it is 1 or more).
  explicit GameNumberDialog(int current) : current_(current) {}

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

  // The number given with "OK"; 0 when the dialog was cancelled or the field held no usable
  // number.
  int Chosen() const { return chosen_; }

 private:
  int current_;
  int chosen_ = 0;
};

// The number in `text` (its first kMaxChars characters, blanks around it allowed) when it is a
// whole number from 1 to 2147483647, else 0.
int ParseGameNumber(std::string_view text);

// Runs the dialog; the chosen number, or 0 when there is none.
int ShowGameNumberDialog(DialogRunner& runner, int currentNumber);

}  // namespace solvenna
