// The rules page in a window of its own: a text browser with back, forward, a link to the
// contents and find-as-you-type, so the rules open without any outside program.
#pragma once

#include <QTextBrowser>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace solvenna {

// Reads only regular files (a FIFO or a device at the page's path would block the program for
// ever) and refuses pages larger than kMaxBytes.
class RulesBrowser final : public QTextBrowser {
 public:
  static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

  explicit RulesBrowser(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
};

class RulesViewer final : public QWidget {
 public:
  // The anchor of the page's table of contents.
  static constexpr char kContentsAnchor[] = "contents";

  explicit RulesViewer(QWidget* parent = nullptr);

  // Shows the page at `file` scrolled to `anchor` (empty: the top) and brings the window to the
  // front. False, with nothing shown, when the file cannot be read.
  bool Open(const QString& file, const QString& anchor);

  RulesBrowser* Browser() const { return browser_; }
  QLineEdit* FindField() const { return find_; }
  // True when the last search found the text.
  bool LastFindMatched() const { return lastFound_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Searches for the find field's text; `fromTop` starts again at the top of the page.
  void Find(bool backward, bool fromTop);
  void ShowContents();

  RulesBrowser* browser_ = nullptr;
  QToolButton* back_ = nullptr;
  QToolButton* forward_ = nullptr;
  QToolButton* contents_ = nullptr;
  QLineEdit* find_ = nullptr;
  QLabel* notFound_ = nullptr;
  QUrl page_;
  bool lastFound_ = false;
};

}  // namespace solvenna
