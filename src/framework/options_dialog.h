// The options dialog shared by the games whose only option is Autocomplete (template 134).
#pragma once

#include <optional>

#include "framework/dialog.h"

namespace solvenna {

class Game;

namespace optid {
constexpr int kAutocomplete = 1023;
}  // namespace optid

// Opens with the box set from the option; remembers the box when the player presses "Ok".
class AutocompleteOptionsDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 134;

  explicit AutocompleteOptionsDialog(bool autocomplete) : initial_(autocomplete) {}

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;

  // The box as it stood at "Ok"; empty when the dialog was closed any other way.
  std::optional<bool> Chosen() const { return chosen_; }

 private:
  bool initial_;
  std::optional<bool> chosen_;
};

// A game's options command for the shared dialog: "Ok" stores the box into `autocomplete` and
// saves the options; the table is redrawn afterwards. Always false: no option here asks for a new
// deal.
bool ShowAutocompleteOptions(Game& game);

}  // namespace solvenna
