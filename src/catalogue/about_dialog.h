// The About dialog (template 103): the program icon, its name and version, and "Ok".
#pragma once

#include "framework/dialog.h"

namespace solvenna {

namespace aboutid {
constexpr int kIcon = 1000;
constexpr int kVersion = 1001;
}  // namespace aboutid

class AboutDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 103;
  static constexpr char kTitle[] = "About Solvenna";
  static constexpr char kVersionText[] = "Solvenna Ziru 2.20";

  const DialogTemplate& Template() const override;
};

void ShowAboutDialog(DialogRunner& runner);

}  // namespace solvenna
