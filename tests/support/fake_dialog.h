// A dialog without widgets: keeps each control's state from the template, lets a test act as the
// player (click, type, choose a tab) and records how the dialog ended.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialog.h"

namespace solvenna::testing {

class FakeDialog final : public Dialog {
 public:
  explicit FakeDialog(DialogModel& model) : model_(model) {
    const DialogTemplate& t = model.Template();
    int group = 0;
    bool inRadios = false;
    for (const ControlTemplate& c : t.controls) {
      if (c.cls == ControlClass::kRadio) {
        if (!inRadios || (c.style & ctlstyle::kGroupStart) != 0) ++group;
        inRadios = true;
      } else {
        inRadios = false;
      }
      if (c.id < 0) continue;
      State& s = state_[c.id];
      s.cls = c.cls;
      s.text = c.text;
      s.enabled = (c.style & ctlstyle::kDisabled) == 0;
      s.shown = (c.style & ctlstyle::kHidden) == 0;
      s.group = c.cls == ControlClass::kRadio ? group : 0;
    }
    model_.OnInit(*this);
  }

  // --- the player ---
  // False when the control is missing, hidden or disabled (nothing happens then).
  bool Click(int id) {
    auto it = state_.find(id);
    if (ended_) return false;
    if (id == dlgid::kCancel && it == state_.end()) {  // the platform's close button
      model_.OnCommand(*this, id);
      if (!ended_) End(dlgid::kCancel);
      return true;
    }
    if (it == state_.end() || !it->second.enabled || !it->second.shown) return false;
    if (it->second.cls == ControlClass::kCheckBox) it->second.checked = !it->second.checked;
    if (it->second.cls == ControlClass::kRadio) SetCheck(id, true);
    model_.OnCommand(*this, id);
    return true;
  }
  void Type(int id, std::string_view text) { SetText(id, text); }
  void ChooseTab(int id, int page) {
    SelectTab(id, page);
    model_.OnTabChanged(*this, id, page);
  }
  // Closes the dialog the way the platform does (no command reaches the model).
  void Dismiss() {
    if (!ended_) End(dlgid::kCancel);
  }

  bool Has(int id) const { return state_.count(id) != 0; }
  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  std::vector<std::string> Tabs(int id) const { return Get(id).tabs; }
  bool IsFocused(int id) const { return focused_ == id; }

  // --- Dialog ---
  void SetCheck(int id, bool on) override {
    State& s = At(id);
    if (on && s.cls == ControlClass::kRadio) {
      for (auto& [other, st] : state_) {
        if (st.cls == ControlClass::kRadio && st.group == s.group) st.checked = false;
      }
    }
    s.checked = on;
  }
  bool IsChecked(int id) const override { return Get(id).checked; }
  void SetText(int id, std::string_view text) override { At(id).text = std::string(text); }
  std::string GetText(int id) const override { return Get(id).text; }
  void Enable(int id, bool on) override { At(id).enabled = on; }
  bool IsEnabled(int id) const override { return Get(id).enabled; }
  void Show(int id, bool on) override { At(id).shown = on; }
  bool IsShown(int id) const override { return Get(id).shown; }
  void SetSlider(int id, int minimum, int maximum, int position) override {
    State& s = At(id);
    s.minimum = minimum;
    s.maximum = maximum;
    s.position = position;
  }
  int GetSlider(int id) const override { return Get(id).position; }
  void AddTab(int id, std::string_view text) override { At(id).tabs.emplace_back(text); }
  void SelectTab(int id, int page) override { At(id).position = page; }
  int SelectedTab(int id) const override { return Get(id).position; }
  void FocusAndSelect(int id) override { focused_ = id; }
  void End(int result) override {
    ended_ = true;
    result_ = result;
  }

 private:
  struct State {
    ControlClass cls = ControlClass::kLabel;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool shown = true;
    int group = 0;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    std::vector<std::string> tabs;
  };
  State& At(int id) { return state_[id]; }
  const State& Get(int id) const {
    static const State none;
    auto it = state_.find(id);
    return it == state_.end() ? none : it->second;
  }

  DialogModel& model_;
  std::map<int, State> state_;
  bool ended_ = false;
  int result_ = 0;
  int focused_ = 0;
};

// Runs every dialog through a script that plays the player's part.
class FakeDialogRunner final : public DialogRunner {
 public:
  using Script = std::function<void(FakeDialog&)>;
  explicit FakeDialogRunner(Script script = {}) : script_(std::move(script)) {}
  void SetScript(Script script) { script_ = std::move(script); }
  int Run(DialogModel& model) override {
    ++runs;
    lastResource = model.Template().resourceId;
    FakeDialog dialog(model);
    if (script_) script_(dialog);
    dialog.Dismiss();
    return dialog.Result();
  }

  int runs = 0;
  int lastResource = 0;

 private:
  Script script_;
};

}  // namespace solvenna::testing
