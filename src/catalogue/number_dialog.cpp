// The game-number dialog and the conversion of what the player typed.
#include "catalogue/number_dialog.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace solvenna {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int ParseGameNumber(std::string_view text) {
  text = text.substr(0, GameNumberDialog::kMaxChars);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return 0;
  // Nineteen digits always fit in 64 bits; the range test then decides.
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return 0;
  if (value < 1 || value > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(value);
}

const DialogTemplate& GameNumberDialog::Template() const {
  static const DialogTemplate kTemplate{
      kResourceId,
      "Select game",
      {
          {ControlClass::kLabel, -1, "Select a game number", 10, 10, 140, 12},
          {ControlClass::kLabel, -1, "From 1 to 1000000", 10, 26, 140, 12},
          {ControlClass::kEdit, numberid::kNumber, "", 10, 44, 140, 14, ctlstyle::kNumber},
          {ControlClass::kButton, dlgid::kOk, "OK", 20, 66, 55, 14, ctlstyle::kDefault},
          {ControlClass::kButton, dlgid::kCancel, "Cancel", 85, 66, 55, 14},
      }};
  return kTemplate;
}

void GameNumberDialog::OnInit(Dialog& dialog) {
  if (current_ > 0) dialog.SetText(numberid::kNumber, std::to_string(current_));
  // The field is the only thing to type into, so it takes the focus even when empty.
  dialog.FocusAndSelect(numberid::kNumber);
}

void GameNumberDialog::OnCommand(Dialog& dialog, int id) {
  if (id == dlgid::kOk) chosen_ = ParseGameNumber(dialog.GetText(numberid::kNumber));
  if (id == dlgid::kCancel) chosen_ = 0;
  DialogModel::OnCommand(dialog, id);
}

int ShowGameNumberDialog(DialogRunner& runner, int currentNumber) {
  GameNumberDialog model(currentNumber);
  runner.Run(model);
  return model.Chosen();
}

}  // namespace solvenna
