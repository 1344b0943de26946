// The rules viewer on Qt's offscreen platform: the real rules page opened at a game's section, its
// links, back and forward, find-as-you-type, and files it must refuse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include "shell/rules_viewer.h"

namespace solvenna {
namespace {

const QString kPage = QStringLiteral(SOLVENNA_RULES_PAGE);

TEST(RulesViewerTest, OpensTheRulesPageAtTheGamesSection) {
  RulesViewer viewer;
  ASSERT_TRUE(viewer.Open(kPage, QStringLiteral("assembly")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_EQ(viewer.Browser()->source().fragment(), QStringLiteral("assembly"));
  EXPECT_FALSE(viewer.Browser()->toPlainText().isEmpty());
  // Kept as a reference: the other section must land at a different offset, and going back must
  // restore exactly this one.
  const int atAssembly = viewer.Browser()->verticalScrollBar()->value();
  EXPECT_GT(atAssembly, 0) << "scrolled down to the section";

  // Another game of the same page, then back and forward through the history.
  ASSERT_TRUE(viewer.Open(kPage, QStringLiteral("klondike")));
  const int atKlondike = viewer.Browser()->verticalScrollBar()->value();
  EXPECT_NE(atKlondike, atAssembly);
  viewer.Browser()->backward();
  // Pending layout and scroll events run first, so the offset compared below is the settled one.
  QApplication::processEvents();
  EXPECT_EQ(viewer.Browser()->source().fragment(), QStringLiteral("assembly"));
  EXPECT_EQ(viewer.Browser()->verticalScrollBar()->value(), atAssembly);
  viewer.Browser()->forward();
  EXPECT_EQ(viewer.Browser()->source().fragment(), QStringLiteral("klondike"));
}

TEST(RulesViewerTest, LinksInsideThePageAndTheContentsButtonStayInTheViewer) {
  RulesViewer viewer;
  ASSERT_TRUE(viewer.Open(kPage, QStringLiteral("spider")));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  const int atSpider = viewer.Browser()->verticalScrollBar()->value();
  QToolButton* contents = nullptr;
  for (QToolButton* b : viewer.findChildren<QToolButton*>()) {
    // The button is found by its visible text, so changing that label leaves `contents` null and
    // the test stops at the assertion below.
    if (b->text() == QStringLiteral("Contents")) contents = b;
  }
  ASSERT_NE(contents, nullptr);
  contents->click();
  EXPECT_LT(viewer.Browser()->verticalScrollBar()->value(), atSpider);
  EXPECT_EQ(viewer.Browser()->source().fragment(), QStringLiteral("contents"));

  // A link followed the way a reader does it with the keyboard: Tab to the first link, Enter.
  viewer.Browser()->moveCursor(QTextCursor::Start);
  // Key events go to the browser itself. With the text cursor at the start, Tab picks the first
  // link of the page and not one near the section shown before.
  viewer.Browser()->setFocus();
  QTest::keyClick(viewer.Browser(), Qt::Key_Tab);
  QTest::keyClick(viewer.Browser(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(viewer.Browser()->source().isLocalFile()) << "still the local page";
  // Before the key presses the fragment was "contents", so a fragment that is neither empty nor
  // "contents" proves that Enter followed a link.
  EXPECT_FALSE(viewer.Browser()->source().fragment().isEmpty());
  EXPECT_NE(viewer.Browser()->source().fragment(), QStringLiteral("contents"));
  EXPECT_TRUE(viewer.Browser()->isBackwardAvailable());
}

TEST(RulesViewerTest, FindsAsYouType) {
  RulesViewer viewer;
  // No section is named here: the page opens without a fragment.
  ASSERT_TRUE(viewer.Open(kPage, {}));
  // The keys arrive one at a time, so the search runs on "A", "An", "Ann" and so on. Each longer
  // text has to extend the match for the whole phrase to end up selected.
  QTest::keyClicks(viewer.FindField(), QStringLiteral("Anno Domini"));
  EXPECT_TRUE(viewer.LastFindMatched());
  EXPECT_EQ(viewer.Browser()->textCursor().selectedText(), QStringLiteral("Anno Domini"));
  // These keys add to what the field already holds, so the text searched for is now "Anno
  // Dominiqqzz", which has no match.
  QTest::keyClicks(viewer.FindField(), QStringLiteral("qqzz"));
  EXPECT_FALSE(viewer.LastFindMatched());
}

TEST(RulesViewerTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath(QStringLiteral("SolitaireRules.htm"));
  // Opening a FIFO for reading waits until someone opens it for writing, and no one does here. It
  // has the rules page's own name and is readable by its owner, so neither name nor permission
  // explains the refusal.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  RulesViewer viewer;
  EXPECT_FALSE(viewer.Open(fifo, QStringLiteral("klondike")));
  EXPECT_FALSE(viewer.Open(dir.path(), {})) << "a folder";
  EXPECT_FALSE(viewer.Open(dir.filePath(QStringLiteral("missing.htm")), {}));
  // A refused page must not bring up an empty window either; none of the three calls may have
  // shown the viewer.
  EXPECT_FALSE(viewer.isVisible());
}

}  // namespace
}  // namespace solvenna
