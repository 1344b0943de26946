// Tests of the button bar model: layout, hit testing, the two looks and what is drawn.
#include "render/button_bar.h"

#include <gtest/gtest.h>

#include "fake_skin.h"

#include <vector>

namespace solvenna {
namespace {

constexpr Colour kMenuColour = Rgb(30, 60, 90);
constexpr Colour kFrameColour = Rgb(1, 1, 1);

// Pictures have to be added before Load, which finds them through the registry; Draw and Hit then
// work on the loaded model.
class ButtonBarTest : public SkinTest {
 protected:
  // A bar 240 wide whose buttons are `side` pixels square, 14 frames of FrameColour.
  void LoadBar(int side, bool withMenu = true) {
    if (withMenu) AddSkinPicture(skin::kMenu, Bitmap(240, 29, kMenuColour));
    AddSkinPicture(skin::kButtons, FramedStrip(14, side, side));
    bar.Load(&registry, 240);
  }
  // Takes a button's left edge and samples 5 pixels further in, which falls inside the buttons of
  // 20 pixels used here. The whole bar is redrawn on a new bitmap, so nothing from an earlier look
  // can remain.
  Colour ShownAt(int x) {
    Bitmap target(240, 29, kFrameColour);
    bar.Draw(target);
    return target.PixelAt(x + 5, 10).value();
  }

  ButtonBarModel bar;
};

struct PlaceCase {
  int command;
  int x;
};

TEST_F(ButtonBarTest, ButtonsAreLaidOutFromTheRightWithTheMenuButtonAtTwo) {
  LoadBar(20);
  EXPECT_EQ(bar.ButtonSize(), 20);
  // Exit starts at 240 - 20 - 2 = 218 and neighbours are 22 apart. Between full screen at 196 and
  // the rules at 169 the step is 27, which leaves 5 pixels of extra gap.
  const std::vector<PlaceCase> cases = {
      {cmd::kExit, 218},
      {cmd::kToggleFullScreenCommand, 196},
      {cmd::kRulesOfThisGame, 169},
      {cmd::kUndo, 147},
      {cmd::kOptions, 125},
      {cmd::kSelectGame, 103},
      {cmd::kSelectPatience, 81},
      {cmd::kRestart, 59},
      {cmd::kDeal, 37},
      {cmd::kMenuButton, 2},
  };
  ASSERT_EQ(bar.Buttons().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(bar.Buttons()[i].command, cases[i].command) << "placement order";
    EXPECT_EQ(bar.Buttons()[i].x, cases[i].x) << cases[i].command;
    EXPECT_EQ(bar.Hit(cases[i].x, 2), cases[i].command);
    // Buttons start at y = 2, so 22 is the first row below the drawn 20 pixels and still counts as
    // a hit, as does x + 20.
    EXPECT_EQ(bar.Hit(cases[i].x + 20, 22), cases[i].command) << "edges are inside";
  }
}

struct HitCase {
  int x, y;
  int command;
};

TEST_F(ButtonBarTest, HitPrefersTheButtonPlacedFirst) {
  // 24-pixel buttons push Deal to x = 1, under the menu button at 2.
  LoadBar(24);
  // Deal answers from x = 1 to 25 and the menu button from 2 to 26. Deal is placed earlier and
  // wins the overlap, which leaves the menu button x = 26 before Restart begins at 27. Exit at 214
  // reaches 238, so 239 misses.
  const std::vector<HitCase> cases = {
      {10, 10, cmd::kDeal},
      {25, 10, cmd::kDeal},
      {26, 10, cmd::kMenuButton},
      {27, 10, cmd::kRestart},
      {214, 1, 0},
      {214, 26, cmd::kExit},
      {214, 27, 0},
      {239, 10, 0},
      {185, 10, 0},  // the extra gap
  };
  for (const HitCase& c : cases) EXPECT_EQ(bar.Hit(c.x, c.y), c.command) << c.x << "," << c.y;
}

struct LookCase {
  int command;
  int x;
  bool on;
  int frame;
};

TEST_F(ButtonBarTest, OffLookShowsTheNextFrameAndStillAnswers) {
  LoadBar(20);
  // The off frame is the on frame plus one: Undo has 8 and 9, full screen 11 and 12. Rows share
  // one bar, so each starts from the look the row before it left.
  const std::vector<LookCase> cases = {
      {cmd::kUndo, 147, false, 9},  // a new game: empty history
      {cmd::kUndo, 147, true, 8},   // after the first move
      {cmd::kToggleFullScreenCommand, 196, false, 12},
      {cmd::kToggleFullScreenCommand, 196, true, 11},
      {cmd::kOptions, 125, false, 6},
      {cmd::kMenuButton, 2, true, 0},
  };
  for (const LookCase& c : cases) {
    // Worked out from the pixels before the call, so the expected result needs no knowledge of the
    // look a button starts with.
    const bool changes = ShownAt(c.x) != FrameColour(c.frame);
    EXPECT_EQ(bar.SetState(c.command, c.on), changes) << c.command;
    EXPECT_FALSE(bar.SetState(c.command, c.on)) << "no change the second time";
    EXPECT_EQ(ShownAt(c.x), FrameColour(c.frame)) << c.command << " on " << c.on;
    EXPECT_EQ(bar.Hit(c.x + 1, 5), c.command);
  }
  // A command that belongs to no button changes nothing and reports so.
  EXPECT_FALSE(bar.SetState(12345, false));
}

TEST_F(ButtonBarTest, NothingIsDrawnWithoutTheMenuPicture) {
  LoadBar(20, false);
  Bitmap target(240, 29, kFrameColour);
  bar.Draw(target);
  EXPECT_EQ(target.Pixels(), Bitmap(240, 29, kFrameColour).Pixels());
  // Hit testing depends on the placed buttons alone, not on whether the bar could be drawn.
  EXPECT_EQ(bar.Hit(220, 10), cmd::kExit);
}

TEST_F(ButtonBarTest, ButtonsNeedAButtonsValueAndAnswerEvenWhenUnreadable) {
  AddSkinPicture(skin::kMenu, Bitmap(240, 29, kMenuColour));
  bar.Load(&registry, 240);
  EXPECT_TRUE(bar.Buttons().empty());
  EXPECT_EQ(bar.Hit(220, 10), 0);

  // The value exists but no picture was registered for its path. That is enough to place buttons,
  // at the default size since there is no strip to measure.
  registry.SetString(SettingsKeyPath(kDirKey), "Buttons", "/skin/missing.png");
  // A second model makes sure that nothing is left over from the load without buttons.
  ButtonBarModel unreadable;
  unreadable.Load(&registry, 240);
  EXPECT_EQ(unreadable.ButtonSize(), ButtonBarModel::kDefaultButtonSize);
  EXPECT_EQ(unreadable.Hit(220, 10), cmd::kExit);
  Bitmap target(240, 29, kFrameColour);
  unreadable.Draw(target);
  EXPECT_EQ(target.Pixels(), Bitmap(240, 29, kMenuColour).Pixels()) << "only the bar picture";
}

}  // namespace
}  // namespace solvenna
