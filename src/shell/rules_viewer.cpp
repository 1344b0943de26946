// The in-program rules viewer.
#include "shell/rules_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "platform/binary_io.h"

namespace solvenna {

namespace {

// The page's bytes, or nothing: only a regular file (a FIFO at the path would block for ever) of
// at most `limit` bytes.
std::optional<QByteArray> ReadPage(const QString& path, qint64 limit) {
  // A page of exactly `limit` bytes still passes. An empty page would be a value too, so callers
  // test the optional and not the length.
  const auto bytes = ReadRegularFile(QFile::encodeName(path).toStdString());
  if (!bytes || static_cast<qint64>(bytes->size()) > limit) return std::nullopt;
  // This constructor copies the bytes, so the result outlives the local buffer.
  return QByteArray(reinterpret_cast<const char*>(bytes->data()),
                    static_cast<qsizetype>(bytes->size()));
}

}  // namespace

RulesBrowser::RulesBrowser(QWidget* parent) : QTextBrowser(parent) {
  // Links to other sites go to the desktop's browser; the page's own links stay here.
  setOpenExternalLinks(true);
}

// The browser asks here for pages and for the pictures in them, so each local file meets the same
// size limit and regular-file check.
QVariant RulesBrowser::loadResource(int type, const QUrl& name) {
  if (!name.isLocalFile()) return QTextBrowser::loadResource(type, name);
  const auto bytes = ReadPage(name.toLocalFile(), kMaxBytes);
  // An invalid variant tells the browser that there is nothing to load.
  if (!bytes) return {};
  // Handed over as text, the page is read as UTF-8 whatever encoding it declares. Other resources
  // stay raw bytes for Qt to decode.
  if (type == QTextDocument::HtmlResource) return QString::fromUtf8(*bytes);
  return *bytes;
}

RulesViewer::RulesViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Solvenna — Rules"));
  setObjectName(QStringLiteral("rulesViewer"));

  back_ = new QToolButton(this);
  back_->setText(QStringLiteral("Back"));
  back_->setToolTip(QStringLiteral("Back (Alt+Left)"));
  back_->setEnabled(false);
  forward_ = new QToolButton(this);
  forward_->setText(QStringLiteral("Forward"));
  forward_->setToolTip(QStringLiteral("Forward (Alt+Right)"));
  forward_->setEnabled(false);
  contents_ = new QToolButton(this);
  contents_->setText(QStringLiteral("Contents"));
  contents_->setToolTip(QStringLiteral("The list of all games"));
  find_ = new QLineEdit(this);
  find_->setPlaceholderText(QStringLiteral("Find (Ctrl+F)"));
  find_->setClearButtonEnabled(true);
  notFound_ = new QLabel(QStringLiteral("Not found"), this);
  notFound_->hide();

  browser_ = new RulesBrowser(this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addWidget(contents_);
  bar->addStretch(1);
  bar->addWidget(notFound_);
  bar->addWidget(find_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->addLayout(bar);
  column->addWidget(browser_, 1);

  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(contents_, &QToolButton::clicked, this, [this] { ShowContents(); });
  // Find as you type: every change searches again from the top; Enter finds the next match.
  connect(find_, &QLineEdit::textEdited, this, [this] { Find(false, true); });
  connect(find_, &QLineEdit::returnPressed, this, [this] { Find(false, false); });

  resize(560, 640);
}

bool RulesViewer::Open(const QString& file, const QString& anchor) {
  // Read only as a test, the browser loads the page again itself. On failure the page, the history
  // and the window stay as they were.
  if (!ReadPage(file, RulesBrowser::kMaxBytes)) return false;
  QUrl url = QUrl::fromLocalFile(file);
  // Compared without fragments, so going from one anchor to another in the same file keeps the
  // Back history.
  if (url.adjusted(QUrl::RemoveFragment) != page_.adjusted(QUrl::RemoveFragment)) {
    browser_->clearHistory();
  }
  if (!anchor.isEmpty()) url.setFragment(anchor);
  // Links followed in the browser do not change `page_`, so Contents leads back to the file last
  // opened here.
  page_ = url;
  browser_->setSource(url);
  if (anchor.isEmpty()) {
    browser_->scrollToAnchor(QString());
  } else {
    // The same page at another anchor does not reload: scroll explicitly.
    browser_->scrollToAnchor(anchor);
  }
  show();
  raise();
  activateWindow();
  return true;
}

void RulesViewer::ShowContents() {
  QUrl url = page_.adjusted(QUrl::RemoveFragment);
  // Nothing has been opened successfully yet, so there is no contents list to go to.
  if (url.isEmpty()) return;
  url.setFragment(QString::fromLatin1(kContentsAnchor));
  browser_->setSource(url);
  browser_->scrollToAnchor(QString::fromLatin1(kContentsAnchor));
}

void RulesViewer::Find(bool backward, bool fromTop) {
  const QString text = find_->text();
  if (text.isEmpty()) {
    notFound_->hide();
    lastFound_ = false;
    return;
  }
  // Without further flags the search ignores case and matches inside words: "king" finds "Kings".
  QTextDocument::FindFlags flags;
  if (backward) flags |= QTextDocument::FindBackward;
  // A search starts behind the current selection. With "ki" selected in "king", typing "n" would
  // skip that very word if the cursor did not go back first.
  if (fromTop) browser_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
  lastFound_ = browser_->find(text, flags);
  // A search from the top has already covered the whole page, so only one begun at the cursor gets
  // a second try. From the last match, Enter thus leads to the first.
  if (!lastFound_ && !fromTop) {
    // Wrap round once, as find bars do.
    browser_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
    lastFound_ = browser_->find(text, flags);
  }
  notFound_->setVisible(!lastFound_);
}

void RulesViewer::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Find)) {
    find_->setFocus();
    // The old text is selected so that typing replaces it.
    find_->selectAll();
    return;
  }
  if (event->matches(QKeySequence::FindNext)) {
    Find(false, false);
    return;
  }
  if (event->matches(QKeySequence::FindPrevious)) {
    Find(true, false);
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    // Closing only hides the window, its owner keeps the object, and the next Open shows it again
    // with its history.
    close();
    return;
  }
  // The modifiers must be Alt alone: Ctrl+Alt+Left falls through to the base class.
  if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_Left) {
    browser_->backward();
    return;
  }
  if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_Right) {
    browser_->forward();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace solvenna
