// The select-game, game-number, Customize and About dialogs through the Qt renderer, driven by
// their control ids the way a player would, and checked for clipped or overlapping controls at
// both screen sizes. With SOLVENNA_DIALOG_SHOTS set to a folder, every dialog is also saved there
// as a picture at both sizes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/about_dialog.h"
#include "catalogue/game_factory.h"
#include "catalogue/game_lists.h"
#include "catalogue/game_session.h"
#include "catalogue/number_dialog.h"
#include "catalogue/select_game_dialog.h"
#include "dialogs/dialog_player.h"
#include "framework/game.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "platform/temp_dir.h"
#include "records/settings.h"
#include "render/card_images.h"
#include "render/customize_dialog.h"
#include "render/skin.h"
#include "render/table.h"
#include "shell/dialog_renderer.h"
#include "shell/qt_host.h"
#include "shell/session_dialogs.h"
#include "support/fake_host.h"

namespace solvenna {
namespace {

using testing::ControlOf;
using testing::PlayNextDialog;
using testing::RunAndPlay;

// The build has to define this macro as a string literal, because main joins it directly to a
// literal path. The folder holds Deck, Deck-VGA, Background and builtin, the last with the icon
// image list.
const std::string kSkinDir = SOLVENNA_TEST_SKIN_DIR;
const std::string kRulesDir = SOLVENNA_TEST_RULES_DIR;

// Message boxes that say no to every question.
testing::FakeBoxes NoToEveryQuestion() {
  testing::FakeBoxes boxes;
  boxes.answer = false;
  return boxes;
}

// A main window of the pocket size, its dialogs, and the process-wide pictures at its scale.
class DialogQtTest : public ::testing::Test {
 protected:
  // Each test therefore starts at the double scale, and expectations such as the 120-pixel list
  // column hold without a call to UseWidth.
  void SetUp() override { UseWidth(480); }
  void TearDown() override {
    // The decoder belongs to this fixture and dies with it, so the process-wide pointer must not
    // outlast it; a different decoder installed meanwhile is left alone. The painter and the look
    // may have been locals of the test body, so both are uninstalled before another test can draw
    // with them.
    if (CurrentImageDecoder() == &decoder) SetImageDecoder(nullptr);
    InstallCardPainter(nullptr);
    InstallTableLook(nullptr);
    tableTextColour = kDefaultTextColour;
    highResolution = false;
    SetCardGeometryForWidth(240);
  }
  // Sets a window of the given width and four thirds of it in height, so 480 gives 480x640.
  // displayScale is read after the geometry call so that it is the scale of the new width;
  // highResolution is true at scale 2 and false at every other scale.
  void UseWidth(int width) {
    window.resize(width, width * 4 / 3);
    SetCardGeometryForWidth(width);
    highResolution = displayScale == 2;
  }
  // The skin drawn at build time, named in "Dir" the way the first start does.
  void UseBuiltSkin() {
    const std::string dir = SettingsKeyPath(kDirKey);
    // Both deck folders are named because the tests switch between scales; at 480 wide it is
    // Deck-VGA that the customize test sets and reads back.
    registry.SetString(dir, "Deck", kSkinDir + "/Deck");
    registry.SetString(dir, "Deck-VGA", kSkinDir + "/Deck-VGA");
    registry.SetString(dir, "Background", kSkinDir + "/Background");
  }
  // Builds a running game whose host points at members of this fixture, so the session must be
  // gone before the fixture is. Tests hold it in a local, which ends before TearDown.
  std::unique_ptr<GameSession> StartSession(GameId id, HelpViewer* help = nullptr) {
    Host host;
    host.help = help;
    host.registry = &registry;
    host.images = &decoder;
    host.dialogs = &runner;
    host.view = &messages;
    host.boxes = &boxes;
    auto session = std::make_unique<GameSession>(host, &messages);
    // The game gets the window less 58 pixels in height: a 480x640 window leaves a table of
    // 480x582.
    session->SetClientSize(window.width(), window.height() - 58);
    // This is an EXPECT because an ASSERT returns without a value and cannot stand in a function
    // that returns the session.
    EXPECT_TRUE(session->Start(id));
    ConnectSessionDialogs(*session, runner, registry, kSkinDir, decoder);
    return session;
  }

  // The window is declared ahead of the runner, which takes its address. Members are destroyed in
  // reverse order, so the runner never outlives the window it shows dialogs over.
  QWidget window;
  QtDialogRunner runner{&window};
  Registry registry;
  QtImageDecoder decoder;
  testing::SilentSink messages;
  testing::FakeBoxes boxes = NoToEveryQuestion();
};

// Collects the number stored under the user role of each row's first column, in the order shown,
// so one comparison covers both which games are listed and how they are sorted.
std::vector<std::int64_t> RowData(const QTreeWidget& list) {
  std::vector<std::int64_t> data;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    data.push_back(list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong());
  }
  return data;
}

// Sorting moves the rows, so a game is looked up by its stored id just before it is tapped. The
// result is -1 when the game is not listed, and that must not go on to TapRow, which uses the item
// without a check.
int RowOf(const QTreeWidget& list, GameId id) {
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    if (list.topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == id) return i;
  }
  return -1;
}

// Clicks the middle of the header section with a real mouse event, so the sorting runs as it would
// for a player. The section's viewport position already allows for sideways scrolling: a section
// at 240 that is 120 wide is clicked at x 300.
void ClickHeader(QTreeWidget& list, int column) {
  QHeaderView* header = list.header();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Scrolling comes first because the item's rectangle is in viewport coordinates and a row outside
// the viewport cannot be hit. A double tap is a plain click followed by a double-click event at
// the same point, which is computed once, before either event can change the list or close the
// dialog.
void TapRow(QTreeWidget& list, int row, bool twice = false) {
  QTreeWidgetItem* item = list.topLevelItem(row);
  list.scrollToItem(item);
  const QPoint at = list.visualItemRect(item).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// A disabled button ignores click() silently, so its state is asserted first to make such a case
// fail visibly. The button's handlers run before click() returns, so a caller can check the
// dialog's new state on the next line. A failed ASSERT leaves this helper but not the caller.
void Click(QDialog& dialog, int id) {
  auto* button = ControlOf<QAbstractButton>(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  ASSERT_TRUE(button->isEnabled()) << id;
  button->click();
}

// Groups are the top-level items and games their children. An empty game name asks for the group
// itself; the result is null when the group or the game is not there.
QTreeWidgetItem* TreeItem(QTreeWidget& tree, const QString& group, const QString& game) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem* root = tree.topLevelItem(i);
    if (root->text(0) != group) continue;
    if (game.isEmpty()) return root;
    for (int j = 0; j < root->childCount(); ++j) {
      if (root->child(j)->text(0) == game) return root->child(j);
    }
  }
  return nullptr;
}

// --- Select game -------------------------------------------------------------------------------

TEST_F(DialogQtTest, SelectGamePagesSwitchHeadersSortAndFavoritesReachTheStore) {
  // Three images of one colour each: game, group, open group.
  Bitmap icons(48, 16);
  // The three colours have to differ, since the Golf check further down tells the open group from
  // the closed one by comparing their pictures.
  FillRect(icons, 0, 0, 16, 16, Rgb(200, 0, 0));
  FillRect(icons, 16, 0, 16, 16, Rgb(0, 200, 0));
  FillRect(icons, 32, 0, 16, 16, Rgb(0, 0, 200));
  SelectGameDialog model(&registry, gameid::kSpider, &icons, {});
  const int result = RunAndPlay(runner, window, model, [&](QDialog& d) {
    auto* tabs = ControlOf<QTabBar>(d, selectid::kTabs);
    auto* all = ControlOf<QTreeWidget>(d, selectid::kAllList);
    auto* favorites = ControlOf<QTreeWidget>(d, selectid::kFavoritesList);
    auto* tree = ControlOf<QTreeWidget>(d, selectid::kTree);
    // A failed ASSERT leaves just this lambda. The dialog is then still open, so RunAndPlay ends
    // it with kLeftOpen and the check of the result fails as well.
    ASSERT_TRUE(tabs && all && favorites && tree);
    EXPECT_EQ(tabs->count(), 4);
    EXPECT_TRUE(all->isVisible());
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(all->topLevelItemCount(), kGameCount);
    EXPECT_EQ(all->currentItem()->text(0), "Spider");
    EXPECT_EQ(all->headerItem()->text(2), "%");
    EXPECT_EQ(all->header()->sectionSize(1), 120);  // 60 at display scale 2

    // "%": the highest rating first, and the selection stays on Spider.
    ClickHeader(*all, kColumnPercent);
    EXPECT_EQ(all->topLevelItem(0)->text(2), "99");
    EXPECT_EQ(all->topLevelItem(kGameCount - 1)->text(2), "0");
    EXPECT_EQ(all->selectedItems().front()->text(0), "Spider");
    ClickHeader(*all, kColumnPatience);
    EXPECT_EQ(all->topLevelItem(0)->text(0), "Aces Up");

    // Spider becomes a favourite.
    Click(d, selectid::kFavorite);
    // The store is read while the dialog is still open, so a favourite has to be written at the
    // click and not when the dialog closes.
    EXPECT_EQ(GetFavorite(&registry, 0), gameid::kSpider);
    tabs->setCurrentIndex(kPageFavorites);
    EXPECT_TRUE(favorites->isVisible());
    EXPECT_FALSE(all->isVisible());
    EXPECT_EQ(RowData(*favorites), std::vector<std::int64_t>{gameid::kSpider});
    // Showing the page selects nothing to remove; the tap on the row is what enables Remove, which
    // Click then asserts.
    EXPECT_FALSE(ControlOf<QPushButton>(d, selectid::kRemove)->isEnabled());
    TapRow(*favorites, 0);
    EXPECT_FALSE(ControlOf<QPushButton>(d, selectid::kFavorite)->isEnabled());
    Click(d, selectid::kRemove);
    EXPECT_EQ(favorites->topLevelItemCount(), 0);
    EXPECT_EQ(GetFavorite(&registry, 0), kNoGame);
    // GetFavorite answers kNoGame for an empty place, which alone would not tell a deleted value
    // from a marker. The raw read shows that the value itself is gone.
    EXPECT_FALSE(ReadDword(&registry, "Game", "Favorite0").has_value());

    // The tree: a group has no game to play, and opening it shows the open picture.
    tabs->setCurrentIndex(kPageTree);
    EXPECT_TRUE(tree->isVisible());
    QTreeWidgetItem* golf = TreeItem(*tree, "Golf", "");
    ASSERT_NE(golf, nullptr);
    // The picture is kept as an image of its own, so it can still be compared after the item's
    // icon has changed twice.
    const QImage closed = golf->icon(0).pixmap(16).toImage();
    tree->setCurrentItem(golf);
    EXPECT_FALSE(ControlOf<QPushButton>(d, selectid::kPlay)->isEnabled());
    tree->expandItem(golf);
    EXPECT_TRUE(golf->isExpanded());
    EXPECT_NE(golf->icon(0).pixmap(16).toImage(), closed);
    tree->collapseItem(golf);
    EXPECT_EQ(golf->icon(0).pixmap(16).toImage(), closed);
    Click(d, selectid::kClose);
  });
  // Close ends the dialog as a cancel: no game is chosen, yet the page shown last is still
  // remembered.
  EXPECT_EQ(result, dlgid::kCancel);
  EXPECT_EQ(ReadLastTab(&registry), kPageTree);
  EXPECT_EQ(model.Chosen(), kNoGame);
}

TEST_F(DialogQtTest, AGameChosenInTheTreeOrTheListIsPlayed) {
  UseBuiltSkin();
  auto session = StartSession(gameid::kKlondike);
  // This pointer is kept for comparing identities and is not dereferenced after the command, since
  // choosing a game replaces the object.
  const Game* klondike = session->CurrentGame();

  // The player has to be armed before the command, because Command does not return until the
  // dialog has closed; the timer fires inside the dialog's own event loop. The returned timer must
  // stay in a variable until then, as destroying it would cancel the play.
  auto armed = PlayNextDialog(window, [&](QDialog& d) {
    ControlOf<QTabBar>(d, selectid::kTabs)->setCurrentIndex(kPageTree);
    auto* tree = ControlOf<QTreeWidget>(d, selectid::kTree);
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), "Klondike");
    EXPECT_TRUE(current->parent()->isExpanded());
    EXPECT_FALSE(current->icon(0).isNull()) << "icons come from the skin's image list";
    QTreeWidgetItem* athena = TreeItem(*tree, "Klondike", "Athena");
    ASSERT_NE(athena, nullptr);
    tree->setCurrentItem(athena);
    Click(d, selectid::kPlay);
  });
  session->Command(cmd::kSelectPatience);
  EXPECT_EQ(session->CurrentId(), gameid::kAthena);
  EXPECT_NE(session->CurrentGame(), klondike);
  EXPECT_EQ(GetRecentGame(&registry, 0), gameid::kKlondike) << "recorded when the dialog opened";
  EXPECT_EQ(ReadLastTab(&registry), kPageTree);

  // A double tap in "All" plays that game at once; every game of the list can be made.
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) EXPECT_TRUE(IsPlayable(id)) << id;
  const Game* athena = session->CurrentGame();
  // Assigning here destroys the first timer, which has already fired, and arms a new one for the
  // second dialog.
  armed = PlayNextDialog(window, [&](QDialog& d) {
    auto* all = ControlOf<QTreeWidget>(d, selectid::kAllList);
    EXPECT_FALSE(all->isVisible()) << "the page of the last time opens";
    // The list is on a hidden page at this point, so the page is switched before the row can be
    // tapped.
    ControlOf<QTabBar>(d, selectid::kTabs)->setCurrentIndex(kPageAll);
    TapRow(*all, RowOf(*all, gameid::kAssembly), true);
    EXPECT_FALSE(d.isVisible());
  });
  session->Command(cmd::kSelectPatience);
  EXPECT_NE(session->CurrentGame(), athena);
  EXPECT_EQ(session->CurrentId(), gameid::kAssembly);
  EXPECT_TRUE(boxes.said.empty());
}

// --- Game number --------------------------------------------------------------------------------

TEST_F(DialogQtTest, GameNumberFieldStartsSelectedAndOkGivesTheNumber) {
  struct Case {
    const char* typed;
    bool ok;
    int expected;
  };
  // An empty field, a zero and a number that does not fit all give 0: 2147483648 is one more than
  // the largest signed 32-bit integer. The field still shows it as typed. In the last case 4711 is
  // typed but Cancel is pressed, so the choice stays 0.
  const Case cases[] = {
      {"4711", true, 4711},    {"", true, 0},      {"0", true, 0},
      {"2147483648", true, 0}, {"4711", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GameNumberDialog model(123);
    RunAndPlay(runner, window, model, [&](QDialog& d) {
      auto* edit = ControlOf<QLineEdit>(d, numberid::kNumber);
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->selectedText(), "123");
      // The whole number is selected, so one Backspace empties the field. Without it the case that
      // types nothing would leave 123 in place.
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, QString::fromUtf8(c.typed));
      EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));
      Click(d, c.ok ? dlgid::kOk : dlgid::kCancel);
    });
    EXPECT_EQ(model.Chosen(), c.expected);
  }
  // Letters never reach the field.
  GameNumberDialog model(0);
  RunAndPlay(runner, window, model, [&](QDialog& d) {
    auto* edit = ControlOf<QLineEdit>(d, numberid::kNumber);
    // A dialog opened with number 0 shows an empty field rather than a zero.
    EXPECT_EQ(edit->text(), "");
    // The minus sign is dropped along with the letters, so of the six keys 1, 2 and 3 remain and a
    // negative number cannot be entered.
    QTest::keyClicks(edit, "12ab-3");
    EXPECT_EQ(edit->text(), "123");
    Click(d, dlgid::kOk);
  });
  EXPECT_EQ(model.Chosen(), 123);
}

// --- Customize ----------------------------------------------------------------------------------

TEST_F(DialogQtTest, CustomizeStoresABackAndAColourAndTheTableShowsThem) {
  TempDir skin;
  const Colour backColour = Rgb(200, 20, 40);
  const Colour feltColour = Rgb(30, 60, 90);
  const Colour chosenText = Rgb(0, 255, 255);
  // Writes a picture of one colour. PNG keeps colours exactly, which the pixel comparisons below
  // depend on. The lambda returns nothing, as the ASSERT inside it requires.
  auto solid = [](const std::filesystem::path& file, int w, int h, Colour c) {
    std::filesystem::create_directories(file.parent_path());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(RedOf(c), GreenOf(c), BlueOf(c)));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
  };
  // The backs are made at the card size of the current scale, so the fixture's geometry must
  // already be set. Two backs are written so that the second can be told from the default and from
  // the first.
  solid(skin.Path() / "Deck-VGA" / "a.png", cardWidth, cardHeight, Rgb(1, 2, 3));
  solid(skin.Path() / "Deck-VGA" / "b.png", cardWidth, cardHeight, backColour);
  solid(skin.Path() / "Background" / "felt.png", 8, 8, feltColour);
  const std::string dir = SettingsKeyPath(kDirKey);
  registry.SetString(dir, "Deck-VGA", (skin.Path() / "Deck-VGA").string());
  registry.SetString(dir, "Background", (skin.Path() / "Background").string());

  // LoadCardImages is given just the registry, so the decoder is installed ahead of it. The
  // painter and the look are declared before the session and are therefore destroyed after it, so
  // the game does not outlive what draws it.
  SetImageDecoder(&decoder);
  SkinCardPainter painter;
  SkinTableLook look(&registry);
  InstallCardPainter(&painter);
  InstallTableLook(&look);
  LoadCardImages(&registry);
  auto session = StartSession(gameid::kKlondike);
  Game& game = *session->CurrentGame();
  // A Klondike deal leaves columns that begin with a face-down card, which the last part of the
  // test needs in order to see the new back.
  game.Deal(1);
  game.FlushMoves();
  game.Render();

  auto armed = PlayNextDialog(window, [&](QDialog& d) {
    auto* tabs = ControlOf<QTabBar>(d, customizeid::kTabs);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_TRUE(ControlOf<QRadioButton>(d, customizeid::kDeckDefault)->isChecked());
    // The folder holds two backs, so choices 0 and 1 can be picked and choice 2 has no picture to
    // offer. Choice 1 is b.png, as the stored path confirms later.
    EXPECT_FALSE(ControlOf<QRadioButton>(d, customizeid::kDeckRadio + 2)->isEnabled());
    Click(d, customizeid::kDeckRadio + 1);
    // The tab constants count from 1 while the tab bar counts from 0, hence the subtraction here
    // and wherever a Customize page is chosen.
    tabs->setCurrentIndex(kTabBackground - 1);
    EXPECT_TRUE(ControlOf(d, customizeid::kBackgroundPreview)->isVisible());
    EXPECT_FALSE(ControlOf(d, customizeid::kDeckPreview)->isVisible());
    Click(d, customizeid::kBackgroundRadio);
    tabs->setCurrentIndex(kTabText - 1);
    // Nothing has been confirmed with OK yet, so the sample must follow the choice made on the
    // other page rather than the stored setting.
    QWidget* sample = ControlOf(d, customizeid::kTextSample);
    EXPECT_EQ(sample->grab().toImage().pixelColor(sample->width() / 4, 3),
              QColor(RedOf(feltColour), GreenOf(feltColour), BlueOf(feltColour)))
        << "the sample lies over the chosen table picture";

    // The colour chooser is a second dialog inside the first, and the click on Change does not
    // return until it closes. Its timer is therefore started before that click. The chooser is
    // found by its object name under the Customize dialog, where PlayNextDialog would look under
    // the window.
    auto chooser = std::make_unique<QTimer>();
    chooser->setSingleShot(true);
    QObject::connect(chooser.get(), &QTimer::timeout, [&d, chosenText] {
      auto* colours = d.findChild<QColorDialog*>(QStringLiteral("colourChooser"));
      ASSERT_NE(colours, nullptr);
      colours->setCurrentColor(QColor(RedOf(chosenText), GreenOf(chosenText), BlueOf(chosenText)));
      colours->accept();
    });
    chooser->start(0);
    Click(d, customizeid::kChange);
    Click(d, dlgid::kOk);
  });
  session->Command(cmd::kCustomize);

  // The chosen files are stored as full paths under the root settings key, while the folders they
  // were picked from were set under kDirKey with the same value names.
  const std::string root = SettingsKeyPath("");
  EXPECT_EQ(registry.GetString(root, "Deck-VGA"), (skin.Path() / "Deck-VGA" / "b.png").string());
  EXPECT_EQ(registry.GetString(root, "Background"),
            (skin.Path() / "Background" / "felt.png").string());
  EXPECT_EQ(registry.GetDword(root, "TextColor"), StoredFromColour(chosenText));
  EXPECT_EQ(tableTextColour, chosenText);

  // The table: a face-down card shows the new back, and the free table the new picture.
  const Bitmap& table = game.BackBuffer();
  // Without this flag the loop would pass even if no pile had a face-down card to look at.
  bool sawBack = false;
  for (const Pile* pile : game.piles) {
    Point at;
    if (pile->cards.empty() || !pile->cards.front().IsFaceDown() || !pile->GetCardPos(0, at)) {
      continue;
    }
    // Three pixels below the top edge is a part of the column's first card that stays in view when
    // later cards overlap it.
    EXPECT_EQ(table.PixelAt(at.x + cardWidth / 2, at.y + 3), backColour);
    sawBack = true;
  }
  EXPECT_TRUE(sawBack);
  EXPECT_EQ(table.PixelAt(table.Width() - 1, table.Height() / 2), feltColour);
}

// --- About --------------------------------------------------------------------------------------

TEST_F(DialogQtTest, AboutShowsTheIconAndTheVersionAndOkCloses) {
  auto session = StartSession(gameid::kKlondike);
  auto armed = PlayNextDialog(window, [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "About Solvenna");
    EXPECT_EQ(ControlOf<QLabel>(d, aboutid::kVersion)->text(), "Solvenna Ziru 2.20");
    EXPECT_FALSE(ControlOf<QLabel>(d, aboutid::kIcon)->pixmap().isNull());
    Click(d, dlgid::kOk);
    // OK has already hidden the dialog when Click returns, so PlayNextDialog does not replace its
    // result with kLeftOpen.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), dlgid::kOk);
  });
  session->Command(cmd::kAbout);
}

// --- Layout at both sizes -----------------------------------------------------------------------

// The text a control shows, and whether it must fit on one line.
QString ShownText(const QWidget* w) {
  // Radio buttons and check boxes are abstract buttons too, so the first test covers them. Lists,
  // edit fields and sliders give an empty text, which makes ExpectTidy skip its text measurements.
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  return {};
}

// Where a slider's style draws its handle (the option is built by the slider itself).
struct SliderOptions : QSlider {
  // initStyleOption is protected in QSlider, so it is reached through this derived type, which
  // adds no data of its own. The style then answers with the handle's rectangle in the slider's
  // coordinates, at its present value.
  static QRect Handle(const QSlider& slider) {
    QStyleOptionSlider option;
    static_cast<const SliderOptions&>(slider).initStyleOption(&option);
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                          &slider);
  }
};
QRect SliderHandle(const QSlider& slider) { return SliderOptions::Handle(slider); }

// Every shown control lies inside the dialog, shows its whole text, and covers no other one.
void ExpectTidy(QDialog& d, const std::string& name) {
  // Only widgets with a control id count, which leaves out the inner parts of lists and other
  // compound widgets. Controls on pages not shown are left out as well, since pages may share the
  // same space.
  std::vector<QWidget*> shown;
  for (QWidget* w : d.findChildren<QWidget*>()) {
    if (w->property("controlId").isValid() && w->isVisible()) shown.push_back(w);
  }
  for (QWidget* w : shown) {
    const int id = w->property("controlId").toInt();
    SCOPED_TRACE(name + " control " + std::to_string(id));
    // geometry() is relative to the parent widget, so this check and the overlap check below rely
    // on the controls being direct children of the dialog.
    EXPECT_TRUE(d.rect().contains(w->geometry())) << "outside the dialog";
    EXPECT_GT(w->width(), 0);
    EXPECT_GT(w->height(), 0);
    if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr ||
        qobject_cast<QSlider*>(w) != nullptr) {
      // What the style needs to draw the control whole: its indicator or handle and its text.
      const QSize need = w->sizeHint();
      EXPECT_LE(need.height(), w->height()) << "cut at the bottom";
      if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
        // A button without a text (a choice under a picture) needs only its indicator.
        const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
        const int indicator = w->style()->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
        EXPECT_LE(button->text().isEmpty() ? indicator : need.width(), w->width()) << "cut short";
        // QFontInfo gives the size really used. QFont::pixelSize() would answer -1 for a font set
        // in points.
        EXPECT_EQ(QFontInfo(w->font()).pixelSize(), QFontInfo(d.font()).pixelSize())
            << "its text as large as the dialog's";
      }
      if (const auto* slider = qobject_cast<QSlider*>(w)) {
        const QRect handle = SliderHandle(*slider);
        EXPECT_GE(std::min(handle.width(), handle.height()), QFontInfo(d.font()).pixelSize())
            << "a handle as large as the text";
        EXPECT_TRUE(slider->rect().contains(handle)) << "the handle cut";
      }
    }
    const QString text = ShownText(w);
    if (!text.isEmpty()) {
      const QFontMetrics metrics(w->font());
      // This is the width left for the text once the indicator and a gap of 4 pixels are taken
      // off: a radio button 100 wide with an indicator of 26 has 70 left.
      int room = w->width();
      if (qobject_cast<QRadioButton*>(w) != nullptr) {
        room -= w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) + 4;
      } else if (qobject_cast<QCheckBox*>(w) != nullptr) {
        room -= w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) + 4;
      } else if (qobject_cast<QPushButton*>(w) != nullptr) {
        room -= 4;
      }
      const auto* label = qobject_cast<QLabel*>(w);
      // A wrapping label may be narrower than its text, so it is measured by the height it needs
      // at its present width; other texts have to fit on one line.
      if (label != nullptr && label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(w->width()), w->height()) << "text cut off";
      } else {
        EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString() << " cut off";
      }
      EXPECT_LE(metrics.height(), w->height()) << text.toStdString() << " too low";
    }
    // A frame holds the controls inside it.
    if (qobject_cast<QGroupBox*>(w) != nullptr) continue;
    // Skipping smaller ids means a pair with different ids is compared once, from the control with
    // the smaller id. Rectangles that merely touch do not intersect, so controls may stand edge to
    // edge.
    for (QWidget* other : shown) {
      if (other == w || qobject_cast<QGroupBox*>(other) != nullptr ||
          other->property("controlId").toInt() < id) {
        continue;
      }
      EXPECT_FALSE(w->geometry().intersects(other->geometry()))
          << "overlaps control " << other->property("controlId").toInt();
    }
  }
}

TEST_F(DialogQtTest, OkAndCancelSitInOnePlaceAndIndicatorsGrowWithTheText) {
  UseBuiltSkin();
  for (int width : {480, 240}) {
    SCOPED_TRACE(width);
    UseWidth(width);
    std::optional<QRect> ok;
    std::optional<QRect> cancel;
    // The first dialog with the button sets the place and later ones are held to it. A dialog
    // without the button is passed over, which is why the test asserts at the end that both places
    // were found.
    auto same = [](std::optional<QRect>& place, QWidget* button, const char* dialog) {
      if (button == nullptr) return;
      if (!place) place = button->geometry();
      EXPECT_EQ(button->geometry(), *place) << dialog;
    };
    auto look = [&](const char* name, DialogModel& model,
                    const std::function<void(QDialog&)>& more) {
      RunAndPlay(runner, window, model, [&](QDialog& d) {
        // Pending layout and resize events are handled first, so the geometry read next is the
        // final one.
        QCoreApplication::processEvents();
        same(ok, ControlOf<QPushButton>(d, dlgid::kOk), name);
        same(cancel, ControlOf<QPushButton>(d, dlgid::kCancel), name);
        if (more) more(d);
      });
    };
    GameNumberDialog number(12);
    look("number", number, {});
    AboutDialog about;
    look("about", about, {});
    CustomizeDialog customize(&registry, &decoder);
    look("customize", customize, [&](QDialog& d) {
      ControlOf<QTabBar>(d, customizeid::kTabs)->setCurrentIndex(kTabText - 1);
      QCoreApplication::processEvents();
      auto* radio = ControlOf<QRadioButton>(d, customizeid::kAnimationRadio);
      ASSERT_NE(radio, nullptr);
      const int indicator =
          radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio);
      EXPECT_GE(indicator, radio->font().pixelSize()) << "as large as its text";
      ExpectTidy(d, "customize text");
    });
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(cancel.has_value());
    EXPECT_LT(cancel->right(), ok->left()) << "Cancel beside OK, on its left";
    EXPECT_EQ(cancel->top(), ok->top());
  }
}

TEST_F(DialogQtTest, EveryDialogFitsEveryScale) {
  UseBuiltSkin();
  const QString shots = qEnvironmentVariable("SOLVENNA_DIALOG_SHOTS");
  if (!shots.isEmpty()) QDir().mkpath(shots);
  Bitmap icons;
  decoder.Decode(kSkinDir + "/builtin/imagelist.png", icons);
  // Two favourites are stored so that the Favorites page is measured with rows in it.
  AddFavorite(&registry, gameid::kFreecell);
  AddFavorite(&registry, gameid::kPortugueseSolitaire);

  for (int width : {240, 480, 720, 960}) {
    UseWidth(width);
    const std::string size = std::to_string(width) + "x" + std::to_string(width * 4 / 3);
    // OK and Cancel where the first dialog that has them put them.
    std::optional<QRect> ok;
    std::optional<QRect> cancel;
    auto inPlace = [&](QDialog& d, const std::string& name) {
      // The pointers let the loop write to the two optionals outside it. The first star reaches
      // the optional and the second the rectangle, which is filled in from the first dialog seen
      // at this width; both start empty again at the next width.
      for (auto [id, place] : {std::pair{dlgid::kOk, &ok}, std::pair{dlgid::kCancel, &cancel}}) {
        const QWidget* button = ControlOf<QPushButton>(d, id);
        if (button == nullptr || button->isHidden()) continue;
        if (!*place) *place = button->geometry();
        EXPECT_EQ(button->geometry(), **place) << name << " button " << id;
      }
    };
    auto look = [&](const std::string& name, DialogModel& model,
                    const std::function<void(QDialog&)>& choose) {
      RunAndPlay(runner, window, model, [&](QDialog& d) {
        EXPECT_EQ(d.size(), window.size());
        // The page is chosen before the events are processed, so the check sees the controls of
        // that page laid out and the others hidden.
        if (choose) choose(d);
        QCoreApplication::processEvents();
        ExpectTidy(d, name + " " + size);
        // The select-game dialog's Close ends a row of five buttons of its own.
        if (name.rfind("select-", 0) != 0) inPlace(d, name + " " + size);
        if (!shots.isEmpty()) {
          d.grab().save(shots + "/" + QString::fromStdString(name + "-" + size) + ".png");
        }
      });
    };
    // The returned function runs after page has ended, so it holds copies of both numbers and no
    // references.
    auto page = [](int tabs, int index) {
      return [tabs, index](QDialog& d) { ControlOf<QTabBar>(d, tabs)->setCurrentIndex(index); };
    };
    for (int p : {kPageAll, kPageTree, kPageFavorites, kPageRecent}) {
      SelectGameDialog model(&registry, gameid::kPortugueseSolitaire, &icons, {});
      look("select-" + std::to_string(p), model, page(selectid::kTabs, p));
    }
    GameNumberDialog number(987654);
    look("number", number, {});
    for (int t : {kTabDecks, kTabBackground, kTabText}) {
      CustomizeDialog model(&registry, &decoder);
      look("customize-" + std::to_string(t), model, page(customizeid::kTabs, t - 1));
    }
    AboutDialog about;
    look("about", about, {});
    // The games' own options and statistics dialogs, and the shared ones, as the bar opens them.
    for (const GameId id : {gameid::kFreecell, gameid::kKlondike, gameid::kSpider,
                            gameid::kCanfield, gameid::kEagleWing}) {
      auto session = StartSession(id);
      for (const int command : {cmd::kOptions, cmd::kStatistics}) {
        const std::string name = std::string(command == cmd::kOptions ? "options-" : "stats-") +
                                 std::to_string(id) + "-" + size;
        // The checks sit in a callback that does not run when the command opens nothing. This flag
        // turns that case into a failure instead of a silent pass.
        bool opened = false;
        // The timer lives for one command, so one that found no dialog cannot act on the dialog of
        // the next command.
        auto armed = PlayNextDialog(window, [&](QDialog& d) {
          opened = true;
          QCoreApplication::processEvents();
          ExpectTidy(d, name);
          inPlace(d, name);
          if (!shots.isEmpty()) d.grab().save(shots + "/" + QString::fromStdString(name) + ".png");
        });
        session->Command(command);
        EXPECT_TRUE(opened) << name;
      }
    }
  }
}

}  // namespace
}  // namespace solvenna

int main(int argc, char** argv) {
  // Qt picks its platform while QApplication is constructed, so the variable is set before that.
  // Offscreen lets the tests run without a display, and a platform already named in the
  // environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString icon = QStringLiteral(SOLVENNA_TEST_SKIN_DIR "/builtin/icon.png");
  QApplication::setWindowIcon(QIcon(icon));
  ::testing::InitGoogleTest(&argc, argv);
  // The application object stays alive through the whole run, as widgets cannot be created without
  // it.
  return RUN_ALL_TESTS();
}
