// The skinned button bar as a model (pictures, layout, looks, hits); the shell supplies the widget.
#pragma once

#include "platform/bitmap.h"
#include "render/sprite.h"

#include <vector>

namespace solvenna {

class Registry;

class ButtonBarModel {
 public:
  // The bar's height at display scale 1.
  static constexpr int kBaseHeight = 29;
  // Layout lengths are plain pixels at every display scale.
  static constexpr int kTopMargin = 2;
  static constexpr int kRightMargin = 2;
  static constexpr int kSpacing = 2;
  static constexpr int kExtraGap = 5;  // before the full-screen and exit buttons
  static constexpr int kMenuButtonX = 2;
  static constexpr int kDefaultButtonSize = 20;

  struct Button {
    int x = 0;
    int command = 0;
    int frame = 0;   // the normal look; the other look is the next frame
    bool on = true;  // false: disabled, or full screen on
  };

  // Loads "Menu" and, when the skin names one, "Buttons" and lays the buttons out for a bar
  // `clientWidth` wide (again at another display scale, keeping the looks of the buttons). Without
  // a "Buttons" value there are no buttons; with one that cannot be read they are laid out at the
  // default size and answer taps without being drawn.
  void Load(const Registry* registry, int clientWidth);

  // Lays the buttons out again for a bar `clientWidth` wide, keeping their looks.
  void SetWidth(int clientWidth);
  // Sets the look of the button for `command`; true when it changed (the widget repaints).
  bool SetState(int command, bool on);
  // The "Menu" picture at the top-left with every button over it; nothing without "Menu". A bar
  // wider than the picture gets its left half at the left, its right half at the right end and
  // its middle column between them.
  void Draw(Bitmap& target) const;
  // The command of the first button (placement order, from the right) under the point, or 0. The
  // widget posts it to the view as msg::kCommand, whatever the button's look.
  int Hit(int px, int py) const;

  // The bar's height in pixels at the current display scale.
  static int Height();
  int ButtonSize() const { return buttonSize_; }
  // In placement order: Exit first, the menu button last.
  const std::vector<Button>& Buttons() const { return buttons_; }

 private:
  void Layout(int clientWidth);

  Sprite menu_;
  StripSprite buttonStrip_;
  bool hasButtons_ = false;
  int buttonSize_ = kDefaultButtonSize;
  std::vector<Button> buttons_;
};

}  // namespace solvenna
