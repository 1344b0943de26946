// Tests of the popup menu and the confirmation box: layout, drawing and what a press posts.
#include "render/table.h"

#include <gtest/gtest.h>

#include "fake_skin.h"

#include <vector>

namespace solvenna {
namespace {

// Checks the two overlays of a skinned table, a popup menu and a confirmation box, through
// SkinTableLook. A test serves a synthetic picture under a skin name, calls LoadOverlays with the
// client width, then draws onto a plain bitmap or feeds in presses and keys. The result is read
// back as single pixels or as the messages collected in a RecordingSink. AddSkinPicture has to
// come before LoadOverlays, since an overlay without a loaded picture is absent. Message order
// matters: the overlay's own closing message comes first, then the command or deal it leads to.
class PopupMenuTest : public SkinTest {};
class ConfirmBoxTest : public SkinTest {};

constexpr Colour kTable = Rgb(1, 2, 3);
constexpr Colour kKey = Rgb(255, 0, 255);
constexpr Colour kTopPart = Rgb(40, 40, 40);
constexpr Colour kBottomPart = Rgb(60, 60, 60);
// Green rises by ten per row, so a pixel tells which picture row it came from: row 4 gives (100,
// 40, 100).
constexpr Colour RowColour(int row) { return Rgb(100, 10 * row, 100); }

// 20 pixels wide: top part 37, picture rows 0..rows-1 of 27, bottom part 17; the corner pixel
// (and the first column of row 4) in the key colour.
Bitmap MenuPicture(int rows = 8) {
  Bitmap picture(20, 37 + rows * 27 + 17, kTopPart);
  for (int row = 0; row < rows; ++row) {
    FillRect(picture, 0, 37 + row * 27, 20, 27, RowColour(row));
  }
  FillRect(picture, 0, 37 + rows * 27, 20, 17, kBottomPart);
  picture.SetPixel(0, 0, kKey);
  // Painted after the rows, which would otherwise cover it. It spans y 145 to 171 of the picture,
  // and its see-through edge shows that keying reaches the item rows and not just the top part.
  // The picture needs at least five rows for this to land on one.
  FillRect(picture, 0, 37 + 4 * 27, 1, 27, kKey);
  return picture;
}

struct MenuDrawCase {
  int x, y;
  Colour colour;
};

TEST_F(PopupMenuTest, IsCentredAndDrawnFromItsPictureRows) {
  AddSkinPicture(skin::kPopupMenuItems, MenuPicture());
  SkinTableLook look(&registry);
  look.LoadOverlays(60);
  ASSERT_TRUE(look.HasMenu());
  // The 20-pixel picture is centred in the width given to LoadOverlays: (60 - 20) / 2 = 20.
  EXPECT_EQ(look.Menu().X(), 20);

  // The picture is 37 + 8 * 27 + 17 = 270 high and starts at y = 2, so its last row is 271 and a
  // target of 290 leaves table visible below it.
  Bitmap target(60, 290, kTable);
  look.DrawMenu(target);
  // Items start at 2 + 37 = 39; the fourth item shows picture row 4, row 3 (Redo) comes last
  // before the closing row.
  const std::vector<MenuDrawCase> cases = {
      {21, 2, kTopPart},       {20, 2, kTable},        {21, 38, kTopPart},
      {21, 39, RowColour(0)},  {39, 65, RowColour(0)}, {21, 93, RowColour(2)},
      {21, 120, RowColour(4)}, {20, 120, kTable},      {21, 201, RowColour(3)},
      {21, 228, RowColour(7)}, {21, 255, kBottomPart}, {21, 271, kBottomPart},
      {21, 272, kTable},       {19, 100, kTable},      {40, 100, kTable},
  };
  for (const MenuDrawCase& c : cases) {
    EXPECT_EQ(target.PixelAt(c.x, c.y), c.colour) << c.x << "," << c.y;
  }
}

TEST_F(PopupMenuTest, APictureWithTheNinthRowOffersHintBeforeClosing) {
  struct Case {
    int rows;
    std::vector<int> commands;
  };
  const std::vector<int> common = {
      cmd::kSelectPatience, cmd::kCustomize, cmd::kOptions, cmd::kStatistics,
      cmd::kRules,          cmd::kAbout,     cmd::kRedo};
  auto with = [&](std::vector<int> tail) {
    std::vector<int> all = common;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const Case cases[] = {
      {9, with({cmd::kHint, cmd::kCloseMenu})},
      {8, with({cmd::kCloseMenu})},  // a skin drawn for eight rows
  };
  for (const Case& c : cases) {
    // Using the same name again replaces the picture of the previous pass; a new look then loads
    // it from scratch.
    AddSkinPicture(skin::kPopupMenuItems, MenuPicture(c.rows));
    SkinTableLook look(&registry);
    look.LoadOverlays(60);
    std::vector<int> commands;
    std::vector<int> sources;
    for (const PopupMenu::Item& item : look.Menu().Items()) {
      commands.push_back(item.command);
      sources.push_back(item.sourceY);
    }
    EXPECT_EQ(commands, c.commands) << c.rows;
    if (c.rows == 9) {
      // Item order and picture order differ: Hint is item 7 but takes its image from the row after
      // the closing row, at 37 + 216 = 253.
      EXPECT_EQ(sources[7], 37 + 8 * 27) << "Hint shows picture row 8";
    }
  }
}

// Kept apart from 0, because a press outside the menu posts one message while a press on its top
// or bottom part posts none.
constexpr int kOnlyClosed = -1;

struct PressCase {
  int x, y;
  int command;  // 0: nothing posted; kOnlyClosed: the menu closes, no command
};

// Items are 27 high from y = 39, so y = 65 is still the first and y = 66 the second. The press
// area takes in x = 40, one column beyond the last drawn one. Presses on the top part (y = 38) or
// the bottom part (y = 255) post nothing, while presses outside the picture close the menu.
TEST_F(PopupMenuTest, ItemPressPostsCloseThenItsCommand) {
  AddSkinPicture(skin::kPopupMenuItems, MenuPicture());
  SkinTableLook look(&registry);
  look.LoadOverlays(60);
  const std::vector<PressCase> cases = {
      {20, 39, cmd::kSelectPatience},
      {40, 65, cmd::kSelectPatience},
      {30, 66, cmd::kCustomize},
      {30, 93, cmd::kOptions},
      {30, 120, cmd::kStatistics},
      {30, 147, cmd::kRules},
      {30, 174, cmd::kAbout},
      {30, 201, cmd::kRedo},
      {30, 227, cmd::kRedo},
      {30, 228, cmd::kCloseMenu},
      {30, 254, cmd::kCloseMenu},
      {41, 100, kOnlyClosed},
      {19, 100, kOnlyClosed},
      {30, 1, kOnlyClosed},
      {30, 273, kOnlyClosed},
      {30, 38, 0},
      {30, 255, 0},
  };
  for (const PressCase& c : cases) {
    RecordingSink view;
    look.MenuPressed(c.x, c.y, Size{60, 290}, view);
    if (c.command == 0) {
      EXPECT_TRUE(view.posted.empty()) << c.x << "," << c.y;
      continue;
    }
    if (c.command == kOnlyClosed) {
      ASSERT_EQ(view.posted.size(), 1u) << c.x << "," << c.y;
      EXPECT_EQ(view.posted[0].id, msg::kPopupState);
      EXPECT_EQ(view.posted[0].wParam, 2);
      continue;
    }
    // Asserted rather than expected, as the lines below index two messages.
    ASSERT_EQ(view.posted.size(), 2u) << c.x << "," << c.y;
    EXPECT_EQ(view.posted[0].id, msg::kPopupState);
    EXPECT_EQ(view.posted[0].wParam, 2);
    EXPECT_EQ(view.posted[1].id, msg::kCommand);
    EXPECT_EQ(view.posted[1].wParam, c.command) << c.x << "," << c.y;
  }
}

// The highlight starts on nothing and moves round a ring of eight items: a first Down lands on
// item 0, a first Up on item 7, and the ninth Down passes the end and returns to item 0.
TEST_F(PopupMenuTest, KeysMoveTheHighlightAndEnterTakesIt) {
  AddSkinPicture(skin::kPopupMenuItems, MenuPicture());
  SkinTableLook look(&registry);
  look.LoadOverlays(60);
  struct Case {
    std::vector<OverlayKey> keys;  // then Enter
    int command;                   // 0: Enter takes nothing
  };
  using K = OverlayKey;
  const Case cases[] = {
      {{}, 0},
      {{K::kDown}, cmd::kSelectPatience},
      {{K::kDown, K::kDown}, cmd::kCustomize},
      {{K::kUp}, cmd::kCloseMenu},
      {{K::kUp, K::kUp}, cmd::kRedo},
      {{K::kUp, K::kUp, K::kUp}, cmd::kAbout},
      {{K::kDown, K::kUp}, cmd::kCloseMenu},
      {{K::kDown, K::kDown, K::kDown, K::kDown, K::kDown, K::kDown, K::kDown, K::kDown},
       cmd::kCloseMenu},
      {{K::kDown, K::kDown, K::kDown, K::kDown, K::kDown, K::kDown, K::kDown, K::kDown, K::kDown},
       cmd::kSelectPatience},
  };
  for (const Case& c : cases) {
    // Starts the case without a highlight. If one were carried over from item 0, the two Downs of
    // the third case would reach kOptions instead of kCustomize.
    look.MenuOpened();
    RecordingSink view;
    for (K key : c.keys) EXPECT_TRUE(look.MenuKey(key, view));
    EXPECT_TRUE(view.posted.empty());
    look.MenuKey(K::kEnter, view);
    if (c.command == 0) {
      EXPECT_TRUE(view.posted.empty());
      continue;
    }
    ASSERT_EQ(view.posted.size(), 2u);
    EXPECT_EQ(view.posted[0].id, msg::kPopupState);
    EXPECT_EQ(view.posted[1].wParam, c.command);
  }
  // Escape closes; the highlighted item wears a frame in the text colour.
  RecordingSink view;
  look.MenuOpened();
  look.MenuKey(K::kDown, view);
  look.MenuKey(K::kDown, view);
  Bitmap target(60, 260, kTable);
  look.DrawMenu(target);
  // Two Downs highlight the second item, which starts at 39 + 27 = 66; the frame lies on that
  // first pixel row.
  EXPECT_EQ(target.PixelAt(22, 66), tableTextColour);
  EXPECT_EQ(target.PixelAt(22, 39), RowColour(0)) << "the first item is not framed";
  look.MenuKey(K::kEscape, view);
  // One message in total also shows that the two Down keys posted nothing.
  ASSERT_EQ(view.posted.size(), 1u);
  EXPECT_EQ(view.posted[0].id, msg::kPopupState);
  EXPECT_EQ(view.posted[0].wParam, 2);
}

// The 7 and 99 passed along matter only to Enter, which hands them on as wParam and lParam of
// kStartDeal. The arrow keys post nothing.
TEST_F(ConfirmBoxTest, EnterAnswersYesAndEscapeNo) {
  AddSkinPicture(skin::kMsgBox, Bitmap(155, 96, Rgb(5, 5, 5)));
  SkinTableLook look(&registry);
  look.LoadOverlays(240);
  RecordingSink view;
  look.ConfirmKey(OverlayKey::kUp, 7, 99, view);
  look.ConfirmKey(OverlayKey::kDown, 7, 99, view);
  EXPECT_TRUE(view.posted.empty());
  look.ConfirmKey(OverlayKey::kEscape, 7, 99, view);
  ASSERT_EQ(view.posted.size(), 1u);
  EXPECT_EQ(view.posted[0].id, msg::kRemoveConfirmation);
  // Empties the sink so that the count and indexes below cover Enter alone.
  view.posted.clear();
  look.ConfirmKey(OverlayKey::kEnter, 7, 99, view);
  ASSERT_EQ(view.posted.size(), 2u);
  EXPECT_EQ(view.posted[0].id, msg::kRemoveConfirmation);
  EXPECT_EQ(view.posted[1].id, msg::kStartDeal);
  EXPECT_EQ(view.posted[1].wParam, 7);
  EXPECT_EQ(view.posted[1].lParam, 99);
}

TEST_F(PopupMenuTest, WithoutPictureHasNoItemsAndDrawsNothing) {
  SkinTableLook look(&registry);
  look.LoadOverlays(60);
  EXPECT_FALSE(look.HasMenu());
  Bitmap target(60, 260, kTable);
  look.DrawMenu(target);
  EXPECT_EQ(target.Pixels(), Bitmap(60, 260, kTable).Pixels());
  RecordingSink view;
  // With a picture loaded this point would hit the first item, y 39 to 65. Without one not even
  // the closing message is posted.
  look.MenuPressed(30, 50, Size{60, 260}, view);
  EXPECT_TRUE(view.posted.empty());
}

// Expected outcome of a press: no message, removal of the box, or removal followed by the deal.
enum class Answer { kNone, kCancel, kConfirm };

struct AnswerCase {
  int x, y;  // relative to the box
  Answer answer;
};

// At scale 1 the yes area covers x 17 to 73 and the no area x 80 to 137, both y 52 to 87. The
// exclusive edges are what scale: 74 * 2 = 148, so at scale 2 x = 147 still answers yes and 148
// does not.
TEST_F(ConfirmBoxTest, AnswersInsideItsTwoAreas) {
  constexpr int kGameId = 12;
  constexpr int kNumber = 4711;
  const std::vector<AnswerCase> scaleOne = {
      {17, 52, Answer::kConfirm}, {73, 87, Answer::kConfirm}, {16, 60, Answer::kNone},
      {74, 60, Answer::kNone},    {79, 60, Answer::kNone},    {80, 52, Answer::kCancel},
      {137, 87, Answer::kCancel}, {138, 60, Answer::kNone},   {30, 51, Answer::kNone},
      {30, 88, Answer::kNone},    {100, 20, Answer::kNone},
  };
  const std::vector<AnswerCase> scaleTwo = {
      {34, 104, Answer::kConfirm}, {147, 175, Answer::kConfirm}, {148, 120, Answer::kNone},
      {160, 104, Answer::kCancel}, {275, 175, Answer::kCancel},  {276, 120, Answer::kNone},
  };
  for (int scale : {1, 2}) {
    displayScale = scale;
    AddSkinPicture(skin::kMsgBox, Bitmap(155 * scale, 96 * scale, Rgb(5, 5, 5)));
    SkinTableLook look(&registry);
    look.LoadOverlays(240 * scale);
    ASSERT_TRUE(look.HasConfirmBox());
    const Size client{240 * scale, 268 * scale};
    // Whole-number division sets the box corner: (42, 86) at scale 1 and (85, 172) at scale 2, so
    // the second is not simply the first doubled.
    const Point box{(client.width - 155 * scale) / 2, (client.height - 96 * scale) / 2};

    Bitmap target(client.width, client.height, kTable);
    look.DrawConfirmBox(target);
    EXPECT_EQ(target.PixelAt(box.x, box.y), Rgb(5, 5, 5));
    EXPECT_EQ(target.PixelAt(box.x - 1, box.y), kTable);

    for (const AnswerCase& c : scale == 1 ? scaleOne : scaleTwo) {
      RecordingSink view;
      // The tables hold points relative to the box; adding its corner turns them into the client
      // coordinates that ConfirmPressed takes.
      look.ConfirmPressed(box.x + c.x, box.y + c.y, client, kGameId, kNumber, view);
      switch (c.answer) {
        case Answer::kNone:
          EXPECT_TRUE(view.posted.empty()) << c.x << "," << c.y;
          break;
        case Answer::kCancel:
          ASSERT_EQ(view.posted.size(), 1u) << c.x << "," << c.y;
          EXPECT_EQ(view.posted[0].id, msg::kRemoveConfirmation);
          break;
        case Answer::kConfirm:
          ASSERT_EQ(view.posted.size(), 2u) << c.x << "," << c.y;
          EXPECT_EQ(view.posted[0].id, msg::kRemoveConfirmation);
          EXPECT_EQ(view.posted[1].id, msg::kStartDeal);
          EXPECT_EQ(view.posted[1].wParam, kGameId);
          EXPECT_EQ(view.posted[1].lParam, kNumber);
          break;
      }
    }
  }
}

TEST_F(ConfirmBoxTest, WithoutPictureIsNotOffered) {
  SkinTableLook look(&registry);
  look.LoadOverlays(240);
  EXPECT_FALSE(look.HasConfirmBox());
}

}  // namespace
}  // namespace solvenna
