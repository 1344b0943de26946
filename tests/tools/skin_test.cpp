// Layout checks of the default skin pictures at every scale (240, 480, 720 and 960 wide): sizes,
// frame counts, key colours, masks, transparency, and that the card index sits where fanned
// cards leave it visible and tells the cards apart.
#include <QDir>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace solvenna {
namespace {

const QDir kSkin(QStringLiteral(SOLVENNA_SKIN_DIR));

QImage Load(const QString& relative) {
  QImage image(kSkin.filePath(relative));
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The name suffix of each scale.
QString Suffix(int s) {
  if (s == 1) return {};
  return s == 2 ? QStringLiteral("-VGA") : QStringLiteral("-S") + QString::number(s);
}

QString Scaled(const char* base, int s) {
  return QString::fromLatin1(base) + Suffix(s) + QStringLiteral(".png");
}

// Cards and backs are opaque inside and clear in their rounded corners.
void ExpectRoundedCard(const QImage& image, int x0, int w, int h) {
  EXPECT_EQ(qAlpha(image.pixel(x0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(x0 + w - 1, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(x0, h - 1)), 0);
  EXPECT_EQ(qAlpha(image.pixel(x0 + w - 1, h - 1)), 0);
  for (int y = 3; y < h - 3; ++y) {
    for (int x = 3; x < w - 3; ++x) {
      ASSERT_EQ(qAlpha(image.pixel(x0 + x, y)), 255) << x << "," << y;
    }
  }
}

bool Opaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 255) return false;
    }
  }
  return true;
}

// The pixels of a rectangle, for comparing parts of frames.
std::vector<QRgb> Pixels(const QImage& image, int x0, int y0, int w, int h) {
  std::vector<QRgb> out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) out.push_back(image.pixel(x, y));
  }
  return out;
}

class SkinTest : public ::testing::TestWithParam<int> {
 protected:
  int s() const { return GetParam(); }
  int cw() const { return 27 * s(); }
  int ch() const { return 41 * s(); }
};

// Pictures whose size the program relies on (at scale 1; scale s multiplies them by s). Cards
// have clear corners and markers are translucent outlines; the others are drawn without
// transparency: key colours and masks are ordinary pixels.
struct FixedSize {
  const char* name;
  int width;
  int height;
};

TEST_P(SkinTest, FixedPicturesHaveTheirSize) {
  static constexpr FixedSize kTable[] = {
      {"Cards", 52 * 27, 41},     {"Piles", 21 * 27, 41},      {"Menu", 240, 29},
      {"Buttons", 14 * 20, 20},   {"MsgBox", 155, 96},         {"PopupMenuItems", 150, 297},
      {"WinSprite", 8 * 80, 120}, {"LoseSprite", 8 * 90, 120},
  };
  for (const FixedSize& f : kTable) {
    SCOPED_TRACE(f.name);
    const QImage image = Load(Scaled(f.name, s()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), f.width * s());
    EXPECT_EQ(image.height(), f.height * s());
    const std::string name = f.name;
    if (name == "Cards") {
      for (int id = 0; id < 52; ++id) ExpectRoundedCard(image, id * cw(), cw(), ch());
    } else if (name == "Piles") {
      // Outlines over a clear card place: the table shows through, dimmed at most by the lines.
      for (int frame = 0; frame < 21; ++frame) {
        SCOPED_TRACE(frame);
        const int x0 = frame * cw();
        EXPECT_EQ(qAlpha(image.pixel(x0 + cw() / 2, 4 * s())), 0) << "inside the outline";
        int maxAlpha = 0;
        for (int y = 0; y < ch(); ++y) {
          for (int x = 0; x < cw(); ++x)
            maxAlpha = std::max(maxAlpha, qAlpha(image.pixel(x0 + x, y)));
        }
        EXPECT_GT(maxAlpha, 0) << "something is drawn";
        EXPECT_LT(maxAlpha, 255) << "nothing hides the table";
      }
    } else {
      EXPECT_TRUE(Opaque(image));
    }
  }
}

TEST_P(SkinTest, ButtonsAreSquareFramesThatFitTheBar) {
  const QImage buttons = Load(Scaled("Buttons", s()));
  ASSERT_FALSE(buttons.isNull());
  const int h = buttons.height();
  EXPECT_EQ(buttons.width(), 14 * h);
  // Two pixels from the bar's top, and the menu button at x = 2 clear of Deal.
  EXPECT_LE(h, 29 * s() - 2);
  EXPECT_LE(2 + h, 240 * s() - 23 - 9 * h);
}

TEST_P(SkinTest, PopupKeyColourOnlyOutsideTheFrame) {
  const QImage popup = Load(Scaled("PopupMenuItems", s()));
  ASSERT_FALSE(popup.isNull());
  const QRgb key = popup.pixel(0, 0);
  const int top = 37 * s();
  const int rows = 9 * 27 * s();
  ASSERT_EQ(popup.height(), top + rows + 17 * s());
  EXPECT_LE(popup.width(), 240 * s());
  for (int y = top; y < top + rows; ++y) {
    for (int x = 0; x < popup.width(); ++x) {
      ASSERT_NE(popup.pixel(x, y), key) << "at " << x << "," << y;
    }
  }
  // The top and bottom parts are drawn in their middle, too.
  EXPECT_NE(popup.pixel(popup.width() / 2, top / 2), key);
  EXPECT_NE(popup.pixel(popup.width() / 2, popup.height() - 9 * s()), key);
}

// Masked pictures: frames of frameWidth (0 = the whole width) over a mask half.
struct Masked {
  const char* name;
  int frameWidth;
};

TEST_P(SkinTest, MaskedPicturesAreSplitIntoPictureAndPureMask) {
  static constexpr Masked kTable[] = {
      {"WinSprite", 80}, {"LoseSprite", 90}, {"WinText", 0}, {"LoseText", 0}};
  for (const Masked& m : kTable) {
    SCOPED_TRACE(m.name);
    const QImage image = Load(Scaled(m.name, s()));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.height() % 2, 0);
    const int half = image.height() / 2;
    const int fw = m.frameWidth == 0 ? image.width() : m.frameWidth * s();
    ASSERT_EQ(image.width() % fw, 0);
    for (int frame = 0; frame < image.width() / fw; ++frame) {
      int opaque = 0;
      for (int y = 0; y < half; ++y) {
        for (int x = frame * fw; x < (frame + 1) * fw; ++x) {
          const QRgb mask = image.pixel(x, half + y) & 0xffffff;
          ASSERT_TRUE(mask == 0xffffff || mask == 0) << "mask at " << x << "," << y;
          if (mask == 0xffffff) {
            ++opaque;
          } else {
            ASSERT_EQ(image.pixel(x, y) & 0xffffff, 0xffffffu) << "picture at " << x << "," << y;
          }
        }
      }
      EXPECT_GT(opaque, fw * half / 20) << "frame " << frame << " is nearly empty";
    }
  }
}

TEST_P(SkinTest, EndDisplayFitsAboveTheBottomOfTheView) {
  const int viewHeight[] = {0, 265, 582, 873, 1164};
  for (const auto& [anim, text] : {std::pair{"WinSprite", "WinText"}, {"LoseSprite", "LoseText"}}) {
    SCOPED_TRACE(anim);
    const QImage a = Load(Scaled(anim, s()));
    const QImage t = Load(Scaled(text, s()));
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(t.isNull());
    EXPECT_LT(a.height() / 2 + t.height() / 2 + 23, viewHeight[s()] * 3 / 4);
    EXPECT_LE(t.width(), 240 * s());
  }
}

// Downward fans show the top 8 rows of a card, rightward fans its left 6 columns (x scale):
// each strip alone must tell all 52 cards apart, in the suit's colour.
TEST_P(SkinTest, CardIndexIsReadableInFans) {
  const QImage cards = Load(Scaled("Cards", s()));
  ASSERT_EQ(cards.width(), 52 * cw());
  std::set<std::vector<QRgb>> tops;
  std::set<std::vector<QRgb>> lefts;
  for (int id = 0; id < 52; ++id) {
    SCOPED_TRACE(id);
    const int x0 = id * cw();
    const std::vector<QRgb> top = Pixels(cards, x0, 0, cw(), 8 * s());
    tops.insert(top);
    lefts.insert(Pixels(cards, x0, 0, 6 * s(), ch()));
    bool red = false;
    bool black = false;
    for (QRgb c : top) {
      if (qAlpha(c) != 255) continue;  // the clear corners
      red = red || (qRed(c) > 160 && qGreen(c) < 60 && qBlue(c) < 60);
      black = black || (qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40);
    }
    EXPECT_EQ(red, id >= 26);
    EXPECT_EQ(black, id < 26);
  }
  EXPECT_EQ(tops.size(), 52u);
  EXPECT_EQ(lefts.size(), 52u);
}

// At a glance: the index of 6, 8 and 9 differ in many pixels, and so do spades and clubs, in
// the top strip a downward fan leaves visible.
TEST_P(SkinTest, LookAlikeIndexesDifferClearly) {
  const QImage cards = Load(Scaled("Cards", s()));
  auto differing = [&](int a, int b) {
    int count = 0;
    for (int y = 0; y < 8 * s(); ++y) {
      for (int x = 0; x < cw(); ++x) {
        const QRgb pa = cards.pixel(a * cw() + x, y);
        const QRgb pb = cards.pixel(b * cw() + x, y);
        const int dark = std::abs(qGray(pa) - qGray(pb));
        count += dark > 96 ? 1 : 0;
      }
    }
    return count;
  };
  const int enough = 4 * s();
  EXPECT_GE(differing(5, 7), enough) << "6 and 8";
  EXPECT_GE(differing(7, 8), enough) << "8 and 9";
  EXPECT_GE(differing(5, 8), enough) << "6 and 9";
  for (int rank = 0; rank < 13; ++rank) {
    EXPECT_GE(differing(rank, 13 + rank), enough) << "spades and clubs, rank " << rank;
  }
}

TEST_P(SkinTest, PileMarkersAreDistinct) {
  const QImage piles = Load(Scaled("Piles", s()));
  ASSERT_EQ(piles.width(), 21 * cw());
  std::set<std::vector<QRgb>> seen;
  for (int frame = 0; frame < 21; ++frame) {
    if (frame == 18) continue;  // the filler may repeat the plain place
    seen.insert(Pixels(piles, frame * cw(), 0, cw(), ch()));
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST_P(SkinTest, ConfirmBoxShowsBothAnswers) {
  const QImage box = Load(Scaled("MsgBox", s()));
  ASSERT_GE(box.width(), 138 * s());
  ASSERT_GE(box.height(), 88 * s());
  // The gap between the answer areas shows the box; each area shows something else.
  const QRgb gap = box.pixel(77 * s(), 70 * s());
  EXPECT_NE(box.pixel(45 * s(), 70 * s()), gap);
  EXPECT_NE(box.pixel(109 * s(), 70 * s()), gap);
  EXPECT_NE(box.pixel(45 * s(), 70 * s()), box.pixel(109 * s(), 70 * s()));
}

// The bottom-left corner holds the games' time and score texts and some piles: the decoration
// exists, so the table loads as with any skin, and draws nothing there.
TEST_P(SkinTest, TableDecorationLeavesTheCornerFree) {
  const QImage table = Load(Scaled("Table", s()));
  ASSERT_FALSE(table.isNull());
  const QRgb key = qRgb(0x19, 0x7d, 0x20);
  for (int y = 0; y < table.height(); ++y) {
    for (int x = 0; x < table.width(); ++x) EXPECT_EQ(table.pixel(x, y), key);
  }
}

TEST_P(SkinTest, DeckBacksAreCardSized) {
  const QDir deck(kSkin.filePath(QStringLiteral("Deck") + Suffix(s())));
  const QStringList files = deck.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  EXPECT_GE(files.size(), 4);
  EXPECT_LE(files.size(), 10);
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    QImage back(deck.filePath(file));
    EXPECT_EQ(back.size(), QSize(cw(), ch()));
    ExpectRoundedCard(back.convertToFormat(QImage::Format_ARGB32), 0, cw(), ch());
  }
  // The same backs are offered at every scale.
  for (int other = 1; other <= 4; ++other) {
    const QDir folder(kSkin.filePath(QStringLiteral("Deck") + Suffix(other)));
    EXPECT_EQ(files, folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScale, SkinTest, ::testing::Values(1, 2, 3, 4));

TEST(SkinFolders, BackgroundsAndBuiltinsLoad) {
  const QDir backgrounds(kSkin.filePath(QStringLiteral("Background")));
  const QStringList files = backgrounds.entryList({QStringLiteral("*.png")}, QDir::Files);
  EXPECT_GE(files.size(), 3);
  EXPECT_LE(files.size(), 10);
  for (const QString& file : files) EXPECT_FALSE(QImage(backgrounds.filePath(file)).isNull());

  const QImage list = Load(QStringLiteral("builtin/imagelist.png"));
  EXPECT_EQ(list.size(), QSize(48, 16));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.pixel(i * 16, 0), qRgb(255, 0, 255)) << i;
  EXPECT_EQ(Load(QStringLiteral("builtin/icon.png")).size(), QSize(64, 64));
  EXPECT_EQ(Load(QStringLiteral("builtin/icon-32.png")).size(), QSize(32, 32));
}

}  // namespace
}  // namespace solvenna
