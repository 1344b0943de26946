// The main window at every size: the scale it picks, the table centred on a background that fills
// the window, every pile, button and top card within reach.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/game_session.h"
#include "framework/game.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "render/button_bar.h"
#include "shell/button_bar.h"
#include "shell/game_view.h"
#include "shell/main_frame.h"
#include "shell/start_up.h"

namespace solvenna {
namespace {

// The wait turns the event loop for 20 ms between two rounds of pending events, so work that one
// event posts, such as a layout or repaint after a resize, is done before a test reads sizes or
// positions.
void Settle() {
  QCoreApplication::processEvents();
  QTest::qWait(20);
  QCoreApplication::processEvents();
}

// Spider's piles in its list: foundations, stock, then the ten columns.
constexpr int kFirstColumn = 14;
// The columns take the indices from 14 up to, but not including, 24, and the one at 14 + 5 = 19
// stands below the one at 14.
constexpr int kColumns = 10;

// Gives each test a real main window over a registry and folders in a temporary directory. Open
// must run before game() or Resize, since both go through frame_, which is null until then.
class WindowSizeTest : public ::testing::Test {
 protected:
  // Returns void because the ASSERT macros leave the function with a plain return. It ends with
  // the asked game on the table and the window settled.
  void Open(GameId id, int width = MainFrame::kDefaultWidth) {
    ASSERT_TRUE(dir_.isValid());
    registry_ = std::make_unique<Registry>(dir_.filePath("registry.json").toStdString());
    ShellPaths paths;
    paths.skinDir = SOLVENNA_BUILD_SKIN_DIR;
    paths.helpDir = dir_.filePath("help").toStdString();
    paths.saveDir = dir_.filePath("saves").toStdString();
    // Written before the frame is built on the same registry, so the paths are in place from the
    // window's first look at them.
    WriteInstallationValues(*registry_, paths);
    frame_ = std::make_unique<MainFrame>(*registry_, SOLVENNA_BUILD_SKIN_DIR, width);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    // The window may already have opened on the wanted game, and then no switch is needed.
    if (frame_->Session().CurrentId() != id) {
      ASSERT_TRUE(frame_->Session().SwitchTo(id));
    }
    // A fixed deal number keeps the cards the same from run to run, and lets the picture test
    // below ask the program for the very same deal.
    game()->Deal(5);
    game()->FlushMoves();
    Settle();
  }
  // Looked up at each call instead of kept, because a switch of game changes what the view shows.
  Game* game() { return frame_->View().CurrentGame(); }
  // Settles before it returns, so the callers can read displayScale, cardWidth and the piles'
  // places at once.
  void Resize(int width, int height) {
    frame_->resize(width, height);
    Settle();
  }
  // Spider with a thirteen-card run in the first column of the top row and a long column below,
  // made of the dealt cards themselves (the table keeps its deck, so it saves and loads).
  void LayLongRuns() {
    // Both columns are emptied into `loose`, rebuilt card by card through `take`, and what remains
    // is put back. Cards are only moved, never made, so each one of the deck is still on the table
    // exactly once.
    Game& g = *game();
    Pile& top = *g.piles[kFirstColumn];
    Pile& below = *g.piles[kFirstColumn + 5];
    std::vector<Card> loose = top.cards;  // the two columns' own cards are used first
    loose.insert(loose.end(), below.cards.begin(), below.cards.end());
    top.cards.clear();
    below.cards.clear();
    // A card of `rank` (any: -1), turned as asked.
    auto take = [&](int rank, bool down) {
      auto fits = [rank](const Card& c) { return rank < 0 || c.Rank() == rank; };
      // Stays a default card if no pile has the rank, which the IsValid check below reports as a
      // failed expectation.
      Card card;
      if (auto it = std::find_if(loose.begin(), loose.end(), fits); it != loose.end()) {
        card = *it;
        loose.erase(it);
      } else {
        for (Pile* p : g.piles) {
          // The two columns being built are passed over, or a king wanted for the second run could
          // be pulled out of the first. The transit pile is no source of cards either.
          if (p == &top || p == &below || p == g.transit) continue;
          auto at = std::find_if(p->cards.begin(), p->cards.end(), fits);
          if (at == p->cards.end()) continue;
          card = *at;
          p->cards.erase(at);
          // This pile lost a card outside the game's own moves, so it has to be marked here; the
          // three columns are marked at the end.
          p->MarkDirty();
          break;
        }
      }
      EXPECT_TRUE(card.IsValid()) << "no card of rank " << rank << " left";
      // Set both ways, since the card may have lain face down or face up where it was found.
      card.faceDown = down ? 1 : 0;
      return card;
    };
    // Two cards of whatever rank comes first lie face down under the run, which makes 2 + 13 = 15
    // cards in this column.
    top.cards = {take(-1, true), take(-1, true)};
    for (int rank = 12; rank >= 0; --rank) top.cards.push_back(take(rank, false));
    below.cards = {take(-1, true)};
    // Ranks 12 down to 2 are eleven cards, so with the face-down one this column holds twelve.
    for (int rank = 12; rank >= 2; --rank) below.cards.push_back(take(rank, false));
    // What the columns held and did not use goes under the next column's cards.
    Pile& next = *g.piles[kFirstColumn + 1];
    // Put in at the front, which is the bottom of the pile, so the column keeps its own playable
    // top card.
    next.cards.insert(next.cards.begin(), loose.begin(), loose.end());
    for (Pile* p : {&top, &below, &next}) p->MarkDirty();
    // Comes after the last card has found its place, so that the census and the drawing both take
    // in the finished table.
    g.TakeCardCensus();
    g.Render();
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // window goes before the registry it was given, and the registry before the directory its file
  // is in.
  QTemporaryDir dir_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<MainFrame> frame_;
};

TEST(WindowScale, TheLargestScaleWhoseTableAndBarFit) {
  struct Case {
    int width;
    int height;
    int scale;
  };
  // Scale 1 needs 240 x 297, bar included, and each scale a multiple of that. One pixel short in
  // either direction (479 wide, 593 high) drops to the scale below. At 1920 x 1080 the width would
  // allow 8 but 1080 / 297 allows 3, and at 4000 x 4000 the cap of 4 decides.
  const Case cases[] = {{240, 297, 1}, {479, 2000, 1}, {480, 594, 2},   {480, 593, 1},
                        {720, 891, 3}, {960, 1188, 4}, {1920, 1080, 3}, {4000, 4000, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(MainFrame::ScaleForWindow(c.width, c.height), c.scale)
        << c.width << " x " << c.height;
  }
}

TEST_F(WindowSizeTest, EveryPileButtonAndTopCardStaysInReachAtEveryWidth) {
  Open(gameid::kSpider);
  LayLongRuns();
  for (int width = 240; width <= 1920; width += 120) {
    // One upright and one wide shape for each width, neither lower than scale 1 needs. At 240 the
    // heights are 320 and 297 (16:9 would give 135); at 1920 they are 2560 and 1080.
    for (const int height : {std::max(297, width * 4 / 3), std::max(297, width * 9 / 16)}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      Resize(width, height);
      // The window must really have taken the size, or the checks below would measure against the
      // wrong width and height.
      ASSERT_EQ(frame_->width(), width);
      ASSERT_EQ(frame_->height(), height);
      const QSize view = frame_->View().DeviceSize();
      EXPECT_EQ(displayScale, MainFrame::ScaleForWindow(width, height));
      EXPECT_EQ(view.height(), height - ButtonBarModel::Height());

      // The bar's buttons all lie within the bar.
      const ButtonBarModel& bar = frame_->Bar().Model();
      for (const ButtonBarModel::Button& b : bar.Buttons()) {
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + bar.ButtonSize(), width) << "button " << b.command;
        EXPECT_LE(ButtonBarModel::kTopMargin + bar.ButtonSize(), ButtonBarModel::Height());
      }

      // The table is centred and as high as the view.
      Game& g = *game();
      EXPECT_EQ(g.ClientWidth(), kTableBaseWidth * displayScale);
      EXPECT_EQ(g.ClientHeight(), view.height());
      // At 1920 x 1080 the scale is 3 and the table 720 wide, so it starts at (1920 - 720) / 2 =
      // 600.
      EXPECT_EQ(g.TableOrigin().x, (view.width() - g.ClientWidth()) / 2);

      const Point o = g.TableOrigin();
      std::vector<const Pile*> shown;
      for (const Pile* p : g.piles) {
        // An empty pile without an outline shows nothing, so it need not be in view and can cover
        // no card.
        if (p == g.transit || (p->IsEmpty() && !p->HasFlag(pileflag::kOutline))) continue;
        shown.push_back(p);
        const Rect r = p->GetRect();
        // Pile rectangles are in table coordinates, so the origin's x is added before they are
        // held against the view. The height needs no such step here, the table being as high as
        // the view.
        EXPECT_TRUE(r.left + o.x >= 0 && r.top >= 0 && r.right + o.x <= view.width() &&
                    r.bottom <= view.height())
            << "pile " << g.PileIndex(p) << " at " << r.left << "," << r.top << " - " << r.right
            << "," << r.bottom;
      }
      // The card a player can play: whole, under no other pile, and hit where it is drawn.
      for (int i = kFirstColumn; i < kFirstColumn + kColumns; ++i) {
        const Pile* column = g.piles[static_cast<std::size_t>(i)];
        if (column->IsEmpty()) continue;
        Point top;
        ASSERT_TRUE(column->GetCardPos(column->Count() - 1, top));
        const Rect card{top.x, top.y, top.x + cardWidth, top.y + cardHeight};
        EXPECT_LE(card.bottom, g.ClientHeight()) << "column " << i;
        for (const Pile* other : shown) {
          if (other == column) continue;
          EXPECT_TRUE(Intersect(card, other->GetRect()).IsEmpty())
              << "the top card of column " << i << " lies under pile " << g.PileIndex(other);
        }
        const Point middle{card.left + cardWidth / 2, card.top + cardHeight / 2};
        // The hit tests take table coordinates, so no origin is added. HitCard must name the last
        // index, not one of the cards that the top card partly covers.
        EXPECT_EQ(g.HitPile(middle.x, middle.y), column);
        EXPECT_EQ(column->HitCard(middle.x, middle.y), column->Count() - 1);
      }
    }
  }
}

TEST_F(WindowSizeTest, TheBackgroundAndTheBarFillAWideWindow) {
  Open(gameid::kFreecell);
  Resize(1500, 700);
  const QImage view = frame_->View().grab().toImage();
  const QColor table(RedOf(kDefaultTableColour), GreenOf(kDefaultTableColour),
                     BlueOf(kDefaultTableColour));
  // At 1500 x 700 the height allows scale 2, so the table is 480 wide and starts at 510. This
  // makes sure the corners read below lie beside the table and not on it.
  EXPECT_GT(game()->TableOrigin().x, 0);
  for (const QPoint at :
       {QPoint(0, 0), QPoint(view.width() - 1, 0), QPoint(view.width() - 1, view.height() - 1)}) {
    EXPECT_EQ(view.pixelColor(at), table) << "at " << at.x() << "," << at.y();
  }
  // The bar's picture reaches the right edge: its last column is the picture's, not the window's.
  const QImage bar = frame_->Bar().grab().toImage();
  const QImage menu(QString(SOLVENNA_BUILD_SKIN_DIR) + "/Menu-VGA.png");
  ASSERT_FALSE(menu.isNull());
  // The bar's middle and last columns are matched with the picture's own middle and last, as they
  // must be when the picture is spread over the whole width.
  for (const int y : {1, bar.height() / 2}) {
    EXPECT_EQ(bar.pixelColor(bar.width() - 1, y), menu.pixelColor(menu.width() - 1, y));
    EXPECT_EQ(bar.pixelColor(bar.width() / 2, y), menu.pixelColor(menu.width() / 2, y));
  }
}

TEST_F(WindowSizeTest, MaximizedAndBackTheGameTakesTheLargestScaleAndItsOwnPlaces) {
  Open(gameid::kSpider, MainFrame::kQvgaWidth);
  ASSERT_EQ(displayScale, 1);
  std::vector<Point> before;
  for (const Pile* p : game()->piles) before.push_back({p->x, p->y});
  frame_->showMaximized();
  // Maximizing goes through the window system and may take effect some time after the call, hence
  // the longer wait.
  QTest::qWait(100);
  Settle();
  // The size depends on the screen, so the expected scale is worked out from what the window
  // actually got.
  const QSize size = frame_->size();
  EXPECT_EQ(displayScale, MainFrame::ScaleForWindow(size.width(), size.height()));
  EXPECT_GT(displayScale, 1);
  EXPECT_EQ(cardWidth, 27 * displayScale);
  frame_->showNormal();
  // The size is set outright, so the test does not rest on what the window system restores.
  frame_->resize(MainFrame::kQvgaWidth, MainFrame::WindowHeightFor(MainFrame::kQvgaWidth));
  QTest::qWait(100);
  Settle();
  ASSERT_EQ(displayScale, 1);
  std::vector<Point> after;
  for (const Pile* p : game()->piles) after.push_back({p->x, p->y});
  before.pop_back();  // the transit pile lies where the last flight left it
  after.pop_back();
  EXPECT_EQ(after, before) << "the stock and the columns are back where the game puts them";
}

// solvenna --render: the driver's commands played in-process, the table drawn into a PNG at the
// scale its size allows, and the answers on standard output.
// The win and lose displays at every scale lie on the table over no card of any pile, and the
// display draws nothing outside the place it names.
TEST_F(WindowSizeTest, TheEndDisplayCoversNoCardAtEveryScale) {
  Open(gameid::kGolf);
  for (const GameId id : {gameid::kGolf, gameid::kSpider, gameid::kFreecell, gameid::kKlondike}) {
    if (frame_->Session().CurrentId() != id) {
      ASSERT_TRUE(frame_->Session().SwitchTo(id));
      game()->Deal(5);
      game()->FlushMoves();
    }
    for (int scale = 1; scale <= 4; ++scale) {
      // Exactly the smallest window for the scale, for example 720 x 891 for 3, where the display
      // has the least room to spare.
      Resize(kTableBaseWidth * scale, 297 * scale);
      ASSERT_EQ(displayScale, scale);
      for (const bool won : {false, true}) {
        SCOPED_TRACE("game " + std::to_string(id) + " scale " + std::to_string(scale) +
                     (won ? " won" : " lost"));
        Game& g = *game();
        Bitmap table;
        // Painted before the result is shown, as the picture that the later one is compared with.
        g.Paint(table);
        g.ShowResult(won);
        // Called directly, so the test need not wait for a real timer.
        g.OnTimer();  // the first frame
        ASSERT_TRUE(g.IsShowingResult());
        const Rect place = g.EndDisplayPlace();
        ASSERT_FALSE(place.IsEmpty());
        EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= g.ClientWidth() &&
                    place.bottom <= g.ClientHeight())
            << "off the table";
        for (const Pile* p : g.piles) {
          if (p == g.transit || p->IsEmpty()) continue;
          const Rect r = Intersect(place, p->GetRect());
          EXPECT_TRUE(r.IsEmpty()) << "over pile " << g.PileIndex(p);
        }
        Bitmap shown;
        g.Paint(shown);
        ASSERT_EQ(shown.GetSize(), table.GetSize());
        const Point o = g.TableOrigin();
        int changed = 0;
        for (int y = 0; y < shown.Height(); ++y) {
          for (int x = 0; x < shown.Width(); ++x) {
            if (shown.PixelAt(x, y) == table.PixelAt(x, y)) continue;
            ++changed;
            // Pixels are counted from the view's corner and the place from the table's, so the
            // origin is taken off first.
            ASSERT_TRUE(place.Contains(x - o.x, y - o.y)) << "drawn at " << x << "," << y;
          }
        }
        // More than a tenth of the place must have changed; a display that drew nothing would
        // otherwise pass the check above.
        EXPECT_GT(changed, place.Width() * place.Height() / 10) << "the display is drawn";
        // Ends the display, so the next round's first painting is again the bare table.
        g.FlushMoves();
        ASSERT_FALSE(g.IsShowingResult());
      }
    }
  }
}

TEST(RenderTest, TheTableAfterTheCommandsIsDrawnIntoAPicture) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile commands(dir.filePath("commands.txt"));
  ASSERT_TRUE(commands.open(QIODevice::WriteOnly));
  commands.write("game 1\ndeal 3\nnonsense\n");
  commands.close();
  struct Case {
    const char* size;
    int width;
    int height;
    int cardWidth;
  };
  for (const Case& c : {Case{"240x300", 240, 300, 27}, Case{"1000x900", 1000, 900, 81}}) {
    SCOPED_TRACE(c.size);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the program chooses offscreen itself
    // Settings and data go to the temporary directory, which also lets the last check see whether
    // the program wrote a registry there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath("data"));
    program.setProcessEnvironment(env);
    const QString out = dir.filePath(QStringLiteral("table-%1.png").arg(c.width));
    program.start(QStringLiteral(SOLVENNA_PROGRAM),
                  {QStringLiteral("--render"), out, QStringLiteral("--size"),
                   QString::fromLatin1(c.size), QStringLiteral("--commands"), commands.fileName()});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // Without the trim, the newline at the end would split off an empty fourth answer.
    const QList<QByteArray> answers = program.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(answers.size(), 3);
    EXPECT_TRUE(answers[2].contains("error")) << "a bad line is answered and the rest goes on";
    const QImage picture(out);
    ASSERT_EQ(picture.size(), QSize(c.width, c.height));
    // Freecell's first column: its first card's corner is white card, not table.
    const int origin = (c.width - 240 * (c.cardWidth / 27)) / 2;
    const QColor table(RedOf(kDefaultTableColour), GreenOf(kDefaultTableColour),
                       BlueOf(kDefaultTableColour));
    EXPECT_EQ(picture.pixelColor(0, c.height / 2), table);
    const int scale = c.cardWidth / 27;
    // For 1000 x 900 the scale is 3 and the origin 140, so the point is 140 + 15 + 40 = 195 across
    // and 156 + 180 = 336 down. Whatever is not the table's colour passes.
    EXPECT_NE(picture.pixelColor(origin + 5 * scale + c.cardWidth / 2, 52 * scale + 60 * scale),
              table)
        << "a card of the first column";
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("config/solvenna/registry.json")))
      << "the player's settings are left alone";
}

// A picture of a deal shows the table as the window does, with the same skin and back.
TEST_F(WindowSizeTest, ThePictureOfADealIsTheWindowsTable) {
  Open(gameid::kKlondike);
  Bitmap table;
  game()->Render();
  game()->Paint(table);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile commands(dir.filePath("commands.txt"));
  ASSERT_TRUE(commands.open(QIODevice::WriteOnly));
  commands.write("game 2\ndeal 5\n");
  commands.close();
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath("data"));
  program.setProcessEnvironment(env);
  const QString out = dir.filePath(QStringLiteral("table.png"));
  // The picture is asked for at the size of the window's own painting, so the two compare pixel
  // for pixel without scaling.
  const QString size = QStringLiteral("%1x%2").arg(table.Width()).arg(table.Height());
  program.start(QStringLiteral(SOLVENNA_PROGRAM),
                {QStringLiteral("--render"), out, QStringLiteral("--size"), size,
                 QStringLiteral("--commands"), commands.fileName()});
  ASSERT_TRUE(program.waitForFinished(20000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  // QColor compares alpha too; this format makes each pixel opaque, like the colours built from
  // three channels below.
  const QImage picture = QImage(out).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), QSize(table.Width(), table.Height()));
  int differ = 0;
  QRect where;
  for (int y = 0; y < table.Height(); ++y) {
    for (int x = 0; x < table.Width(); ++x) {
      const Colour c = table.PixelAt(x, y).value_or(0);
      if (picture.pixelColor(x, y) == QColor(RedOf(c), GreenOf(c), BlueOf(c))) continue;
      // Differences are counted and their bounding box grown instead of stopping at the first, so
      // one message tells how many there are and where.
      ++differ;
      where |= QRect(x, y, 1, 1);
    }
  }
  EXPECT_EQ(differ, 0) << "pixels unlike the window's, within " << where.x() << "," << where.y()
                       << " " << where.width() << " x " << where.height();
}

// Run on a screen of two device pixels to the point (QT_SCALE_FACTOR=2): the window of 480
// points holds the 960-pixel table of scale 4, drawn pixel for pixel.
TEST_F(WindowSizeTest, AtDoublePixelRatioTheTableIsDrawnInDevicePixels) {
  Open(gameid::kFreecell);
  const qreal ratio = frame_->View().devicePixelRatioF();
  if (ratio < 2) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
  // 480 points at ratio 2 are 960 device pixels, and 960 / 240 = 4. The scale must follow the
  // device pixels, since the points alone would give 2.
  EXPECT_EQ(displayScale, 4);
  EXPECT_EQ(game()->ClientWidth(), 960);
  EXPECT_EQ(frame_->View().DeviceSize().width(), 960);
  EXPECT_EQ(frame_->View().grab().toImage().width(), 960);
}

}  // namespace
}  // namespace solvenna
