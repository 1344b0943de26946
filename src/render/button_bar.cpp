// Layout, states, drawing and hit testing of the skinned button bar.
#include "render/button_bar.h"

#include "model/card_art.h"
#include "platform/messages.h"
#include "render/picture_scale.h"
#include "render/skin.h"

#include <array>

namespace solvenna {

namespace {

// Lays out a row of skinned buttons from the right end of the bar, draws them over a widened
// background picture and maps a point to a command. Load settles the pictures and the button size
// before it calls Layout, which rebuilds the button list; SetWidth runs Layout again for a new
// width. Draw and Hit both work from that list, so picture and tap area move together.
constexpr int kGapEntry = 0;  // a table entry that is a gap, not a button

struct BarEntry {
  int command;
  int frame;
};

// Left to right; laid out from the right end.
constexpr std::array kBarEntries = {
    BarEntry{cmd::kMenuButton, 0}, BarEntry{cmd::kDeal, 1},
    BarEntry{cmd::kRestart, 2},    BarEntry{cmd::kSelectPatience, 3},
    BarEntry{cmd::kSelectGame, 4}, BarEntry{cmd::kOptions, 5},
    BarEntry{cmd::kUndo, 8},       BarEntry{cmd::kRulesOfThisGame, 10},
    BarEntry{kGapEntry, 0},        BarEntry{cmd::kToggleFullScreenCommand, 11},
    BarEntry{cmd::kExit, 13},
};

}  // namespace

int ButtonBarModel::Height() { return kBaseHeight * displayScale; }

void ButtonBarModel::Load(const Registry* registry, int clientWidth) {
  menu_.Clear();
  LoadScaledPicture(menu_, PictureSources(registry, skin::kMenu), PictureShape{});
  buttonStrip_.Clear();
  buttonSize_ = kDefaultButtonSize;
  const std::vector<PictureSource> sources = PictureSources(registry, skin::kButtons);
  hasButtons_ = !sources.empty();
  if (!hasButtons_) {
    buttons_.clear();
    return;
  }
  PictureShape square;
  square.squareCells = true;
  if (LoadScaledPicture(buttonStrip_, sources, square))
    buttonSize_ = buttonStrip_.Picture().Height();
  // Frames are square, so the strip's height is also the frame width; without a strip the default
  // size stands.
  buttonStrip_.frameWidth = buttonSize_;
  Layout(clientWidth);
}

void ButtonBarModel::SetWidth(int clientWidth) {
  if (hasButtons_) Layout(clientWidth);
}

void ButtonBarModel::Layout(int clientWidth) {
  // Copied before the list is cleared, so each look can be found again by command; a command with
  // no earlier button starts on.
  const std::vector<Button> before = buttons_;
  auto lookOf = [&before](int command) {
    for (const Button& b : before) {
      if (b.command == command) return b.on;
    }
    return true;
  };
  buttons_.clear();
  int x = clientWidth - kRightMargin;
  // With width 240 and size 20, x starts at 238: Exit lands at 218, full screen at 196, and after
  // the extra gap the rules button at 169.
  for (auto entry = kBarEntries.rbegin(); entry != kBarEntries.rend(); ++entry) {
    if (entry->command == kGapEntry) {
      x -= kExtraGap;
    } else if (entry->command == cmd::kMenuButton) {
      // The menu button has a fixed place at the left and leaves x alone.
      buttons_.push_back(
          Button{kMenuButtonX, entry->command, entry->frame, lookOf(entry->command)});
    } else {
      x -= buttonSize_;
      buttons_.push_back(Button{x, entry->command, entry->frame, lookOf(entry->command)});
      x -= kSpacing;
    }
  }
}

bool ButtonBarModel::SetState(int command, bool on) {
  for (Button& button : buttons_) {
    if (button.command != command) continue;
    if (button.on == on) return false;
    button.on = on;
    return true;
  }
  return false;
}

void ButtonBarModel::Draw(Bitmap& target) const {
  if (!menu_.HasPicture()) return;
  const int width = menu_.Picture().Width();
  if (target.Width() <= width) {
    menu_.BlitOpaque(target, 0, 0, -1, -1, 0, 0);
  } else {
    const int half = width / 2;
    const int height = menu_.Picture().Height();
    menu_.BlitOpaque(target, 0, 0, half, -1, 0, 0);
    // An odd width gives its spare column to the right part: a picture 101 wide on a bar of 200
    // fills 0 to 49, repeats column 50 over 49 + 1 to 148, and puts its last 51 columns at 149.
    for (int x = half; x < target.Width() - (width - half); ++x) {
      menu_.BlitOpaque(target, x, 0, 1, height, half, 0);
    }
    menu_.BlitOpaque(target, target.Width() - (width - half), 0, width - half, -1, half, 0);
  }
  if (!buttonStrip_.HasPicture()) return;
  for (const Button& button : buttons_) {
    buttonStrip_.DrawFrame(target, button.on ? button.frame : button.frame + 1, button.x,
                           kTopMargin);
  }
}

int ButtonBarModel::Hit(int px, int py) const {
  for (const Button& button : buttons_) {
    // Both edges count: a button of size 20 at 196 answers up to 216, still short of its neighbour
    // at 218.
    if (px >= button.x && px <= button.x + buttonSize_ && py >= kTopMargin &&
        py <= kTopMargin + buttonSize_) {
      return button.command;
    }
  }
  return 0;
}

}  // namespace solvenna
