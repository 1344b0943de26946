// The shared Autocomplete options dialog and the options command built on it.
#include "framework/options_dialog.h"

#include "framework/game.h"

namespace solvenna {

// Seeds the check box from the game's option, reads it back only at "Ok", and has
// ShowAutocompleteOptions store and save that answer; any other way out leaves the option as it
// was.
const DialogTemplate& AutocompleteOptionsDialog::Template() const {
  static const DialogTemplate kTemplate{
      kResourceId,
      "Options",
      {
          {ControlClass::kCheckBox, optid::kAutocomplete, "Autocomplete", 10, 10, 140, 12},
          {ControlClass::kButton, dlgid::kOk, "Ok", 55, 136, 50, 14, ctlstyle::kDefault},
      }};
  return kTemplate;
}

void AutocompleteOptionsDialog::OnInit(Dialog& dialog) {
  dialog.SetCheck(optid::kAutocomplete, initial_);
}

void AutocompleteOptionsDialog::OnCommand(Dialog& dialog, int id) {
  if (id == dlgid::kOk) chosen_ = dialog.IsChecked(optid::kAutocomplete);
  DialogModel::OnCommand(dialog, id);
}

bool ShowAutocompleteOptions(Game& game) {
  DialogRunner* runner = game.GetHost().dialogs;
  if (runner == nullptr) return false;
  AutocompleteOptionsDialog model(game.autocomplete);
  runner->Run(model);
  // Tests that an answer exists, not its value: a cleared box at "Ok" gives an optional holding
  // false, which must still be stored.
  if (const auto chosen = model.Chosen()) {
    game.autocomplete = *chosen;
    game.SaveOptions();
  }
  game.Render();
  return false;
}

}  // namespace solvenna
