// Builds a modal QDialog from a model's template and maps the Dialog interface onto its widgets.
#include "shell/dialog_renderer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace solvenna {

namespace {

constexpr int kPageUnits = 160;  // a template page is 160 x 160 dialog units
constexpr QSize kDefaultPage(480, 640);
constexpr int kMaxNumberLength = 19;
constexpr int kButtonTextMargin = 8;  // pixels a push button needs beside its caption
constexpr int kSmallestFontPixels = 8;
constexpr int kCellPadding =
    8;  // pixels a list cell needs beside its text  // the longest number the models convert
constexpr char kDefaultTitle[] = "Solvenna";

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Text as high as about a third of a label line, and never wider than the page allows: a
// fullscreen page much taller than wide must not grow texts out of their boxes sideways.
int FontPixels(QSize page) {
  const int byWidth = page.width() * 8 / kPageUnits;
  const int byHeight = page.height() * 6 / kPageUnits;
  return std::max(8, std::min(byWidth, byHeight));
}

// OK and Cancel sit in the same place in every dialog: the bottom row, OK at the right and
// Cancel beside it, whatever the template says.
ControlTemplate Placed(ControlTemplate c) {
  if (c.cls != ControlClass::kButton || (c.id != dlgid::kOk && c.id != dlgid::kCancel)) return c;
  c.x = c.id == dlgid::kOk ? 105 : 50;
  c.y = 144;
  c.width = 50;
  c.height = 14;
  return c;
}

// The text of a check box or radio button at the dialog's size, and its indicator as large as
// the text. A widget with a style sheet no longer takes its font from the dialog, so the sheet
// names the size itself.
QString IndicatorStyle(ControlClass cls, int textPixels) {
  const int side = std::max(13, textPixels);
  const char* widget = cls == ControlClass::kCheckBox ? "QCheckBox" : "QRadioButton";
  return QStringLiteral("%1 { font-size: %2px; } %1::indicator { width: %3px; height: %3px; }")
      .arg(QLatin1String(widget))
      .arg(textPixels)
      .arg(side);
}

// A slider whose handle is as high and wide as the text around it, on a groove a quarter of
// that: the style's own handle stays at its small fixed size on every screen.
QString SliderStyle(int textPixels) {
  const int handle = std::max(13, textPixels);
  const int groove = std::max(4, handle / 4);
  return QStringLiteral(
             "QSlider::groove:horizontal { height: %1px; background: #c8c8c8; "
             "border: 1px solid #8f8f8f; border-radius: %2px; }"
             "QSlider::handle:horizontal { width: %3px; margin: -%4px 0; background: #f4f4f4; "
             "border: 1px solid #5c5c5c; border-radius: %5px; }")
      .arg(groove)
      .arg(groove / 2)
      .arg(handle)
      .arg((handle - groove) / 2 + 1)
      .arg(handle / 4);
}

// Both corners are scaled, so controls that touch in the template still touch on the screen.
QRect Place(const ControlTemplate& c, QSize page) {
  const int left = c.x * page.width() / kPageUnits;
  const int top = c.y * page.height() / kPageUnits;
  const int right = (c.x + c.width) * page.width() / kPageUnits;
  const int bottom = (c.y + c.height) * page.height() / kPageUnits;
  return QRect(left, top, right - left, bottom - top);
}

QRect ToQt(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
Rect FromQt(const QRect& r) { return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
Colour FromQColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

// A deep copy: the bitmap may go away while the widget still shows the picture.
QImage ToImage(const Bitmap& bitmap) {
  if (bitmap.IsNull()) return {};
  const QImage view(reinterpret_cast<const uchar*>(bitmap.Pixels().data()), bitmap.Width(),
                    bitmap.Height(), bitmap.Width() * 4, QImage::Format_ARGB32);
  return view.copy();
}

// Where a row keeps the model's value, and a tree item its handle and its two images.
constexpr int kDataRole = Qt::UserRole;
constexpr int kHandleRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;

// The picture preview: a picture tiled over the whole area from its corner (plain green without
// one) inside a 1-pixel black frame, and the text centred on one line on top.
class PictureWnd final : public QWidget {
 public:
  static constexpr QColor kNoPicture{0, 128, 0};

  explicit PictureWnd(QWidget* parent) : QWidget(parent) {
    setProperty("windowClass", QStringLiteral("PictureWnd"));
  }

  void SetPicture(QImage picture) {
    picture_ = picture.isNull() ? QPixmap() : QPixmap::fromImage(std::move(picture));
    update();
  }
  bool HasPicture() const { return !picture_.isNull(); }
  void SetTextColour(QColor colour) {
    textColour_ = colour;
    update();
  }
  QColor TextColour() const { return textColour_; }
  void SetText(QString text) {
    text_ = std::move(text);
    update();
  }
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = rect();
    if (picture_.isNull()) {
      painter.fillRect(area, kNoPicture);
    } else {
      painter.drawTiledPixmap(area, picture_);
    }
    painter.setPen(Qt::black);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    if (!text_.isEmpty()) {
      painter.setPen(textColour_);
      painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text_);
    }
  }

 private:
  QPixmap picture_;
  QColor textColour_{255, 255, 0};
  QString text_;
};

class ModelDialog final : public QDialog, public Dialog {
 public:
  ModelDialog(QWidget* parent, DialogModel& model);

  bool Ended() const { return ended_; }
  // The model has been initialised: from now on it lays itself out after the template.
  void Started();

  // The player's Escape and the window's close button, as the model's cancel command.
  void reject() override;

  void SetCheck(int id, bool on) override;
  bool IsChecked(int id) const override;
  void SetText(int id, std::string_view text) override;
  std::string GetText(int id) const override;
  void Enable(int id, bool on) override;
  bool IsEnabled(int id) const override;
  void Show(int id, bool on) override;
  bool IsShown(int id) const override;
  void SetSlider(int id, int minimum, int maximum, int position) override;
  int GetSlider(int id) const override;
  void AddTab(int id, std::string_view text) override;
  void SelectTab(int id, int page) override;
  int SelectedTab(int id) const override;
  void FocusAndSelect(int id) override;
  Rect ControlRect(int id) const override;
  void MoveControl(int id, const Rect& place) override;
  Rect TabDisplayArea(int id) const override;
  void SetImageList(int id, const Bitmap& strip, int imageWidth, Colour key) override;
  void SetListColumns(int id, const std::vector<ListColumn>& columns, bool headerClicks) override;
  int InsertListItem(int id, int index, const ListItem& item) override;
  void DeleteListItem(int id, int index) override;
  int ListItemCount(int id) const override;
  std::int64_t ListItemData(int id, int index) const override;
  std::string ListItemText(int id, int index, int column) const override;
  void SelectListItem(int id, int index) override;
  int SelectedListItem(int id) const override;
  void SortList(int id, const std::function<bool(std::int64_t, std::int64_t)>& before) override;
  int InsertTreeItem(int id, int parent, const TreeItem& item) override;
  std::int64_t TreeItemData(int id, int item) const override;
  void SetTreeItemImage(int id, int item, int image, int selectedImage) override;
  void ExpandTreeItem(int id, int item, bool expand) override;
  bool IsTreeItemExpanded(int id, int item) const override;
  void SelectTreeItem(int id, int item) override;
  int SelectedTreeItem(int id) const override;
  void SetPicture(int id, const Bitmap* picture) override;
  void SetPictureTextColour(int id, Colour colour) override;
  bool ChooseColour(Colour& colour, CustomColours& custom) override;
  void End(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Control {
    ControlTemplate ctl;
    QWidget* widget = nullptr;              // owned by the dialog
    QButtonGroup* group = nullptr;          // radios: the exclusive group they belong to
    std::string text;                       // classes whose widget shows no text keep it here
    QRect place;                            // in pixels; a tab's includes the area of its pages
    std::vector<int> columnWidths;          // lists: ListColumn::kRestOfWidth for the filling one
    std::vector<QIcon> images;              // lists and trees
    std::map<int, QTreeWidgetItem*> items;  // trees: by handle
    int lastHandle = 0;
  };

  QWidget* Create(const ControlTemplate& ctl, QButtonGroup* group);
  void Command(int id);
  void Layout();
  void Apply(Control& c);
  void FitColumns(const Control& c) const;
  void FitButtonText(const Control& c) const;
  void FitListFont(const Control& c) const;
  QIcon Image(const Control& c, int index) const;
  void ShowTreeImages(const Control& c) const;
  QTreeWidgetItem* TreeNode(int id, int item) const;
  QTreeWidget* ListOf(int id) const;
  PictureWnd* PictureOf(int id) const {
    const Control* c = Find(id);
    return c != nullptr && c->ctl.cls == ControlClass::kPicture
               ? static_cast<PictureWnd*>(c->widget)
               : nullptr;
  }
  Control* Find(int id);
  const Control* Find(int id) const;
  template <typename W>
  W* WidgetOf(int id) const {
    const Control* c = Find(id);
    return c == nullptr ? nullptr : qobject_cast<W*>(c->widget);
  }

  DialogModel& model_;
  std::vector<Control> controls_;  // in template order
  std::map<int, std::size_t> byId_;
  bool ended_ = false;
  bool started_ = false;
};

ModelDialog::ModelDialog(QWidget* parent, DialogModel& model) : QDialog(parent), model_(model) {
  const DialogTemplate& page = model.Template();
  setWindowTitle(page.title.empty() ? QString(kDefaultTitle) : ToQt(page.title));

  // Radio groups as the template defines them: a new group at a kGroupStart radio and after any
  // other control.
  QButtonGroup* group = nullptr;
  bool inRadios = false;
  controls_.reserve(page.controls.size());
  for (const ControlTemplate& ctl : page.controls) {
    if (ctl.cls == ControlClass::kRadio) {
      if (!inRadios || (ctl.style & ctlstyle::kGroupStart) != 0) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
      }
      inRadios = true;
    } else {
      inRadios = false;
    }
    QButtonGroup* own = ctl.cls == ControlClass::kRadio ? group : nullptr;
    QWidget* widget = Create(ctl, own);
    widget->setObjectName(QStringLiteral("ctl") + QString::number(ctl.id));
    widget->setProperty("controlId", ctl.id);
    if ((ctl.style & ctlstyle::kDisabled) != 0) widget->setEnabled(false);
    if ((ctl.style & ctlstyle::kHidden) != 0) widget->hide();
    if (ctl.id >= 0) byId_.insert_or_assign(ctl.id, controls_.size());
    Control control;
    control.ctl = ctl;
    control.widget = widget;
    control.group = own;
    control.text = ctl.text;
    controls_.push_back(std::move(control));
  }
  // Frames go behind everything, the first one lowest, so nested frames stay visible and the
  // controls inside them keep their clicks.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    if (it->ctl.cls == ControlClass::kGroupBox) it->widget->lower();
  }

  if (parent != nullptr) {
    setGeometry(QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()));
  } else {
    resize(kDefaultPage);
  }
  Layout();
}

QWidget* ModelDialog::Create(const ControlTemplate& ctl, QButtonGroup* group) {
  const QString text = ToQt(ctl.text);
  const int id = ctl.id;
  auto clickable = [this, id](QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this, [this, id] { Command(id); });
    return button;
  };
  switch (ctl.cls) {
    case ControlClass::kButton: {
      auto* button = new QPushButton(text, this);
      button->setDefault((ctl.style & ctlstyle::kDefault) != 0);
      return clickable(button);
    }
    case ControlClass::kCheckBox:
      return clickable(new QCheckBox(text, this));
    case ControlClass::kRadio: {
      auto* radio = new QRadioButton(text, this);
      group->addButton(radio);
      return clickable(radio);
    }
    case ControlClass::kGroupBox:
      return new QGroupBox(text, this);
    case ControlClass::kLabel: {
      auto* label = new QLabel(text, this);
      label->setTextFormat(Qt::PlainText);
      label->setWordWrap(true);
      label->setAlignment(
          ((ctl.style & ctlstyle::kCentred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft) |
          Qt::AlignTop);
      return label;
    }
    case ControlClass::kEdit: {
      auto* edit = new QLineEdit(text, this);
      if ((ctl.style & ctlstyle::kNumber) != 0) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setMaxLength(kMaxNumberLength);
      }
      return edit;
    }
    case ControlClass::kTab: {
      auto* tabs = new QTabBar(this);
      tabs->setUsesScrollButtons(true);
      connect(tabs, &QTabBar::currentChanged, this, [this, id](int index) {
        if (!ended_) model_.OnTabChanged(*this, id, index);
      });
      return tabs;
    }
    case ControlClass::kList: {
      auto* list = new QTreeWidget(this);
      list->setRootIsDecorated(false);
      list->setItemsExpandable(false);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setSelectionBehavior(QAbstractItemView::SelectRows);
      list->setAllColumnsShowFocus(true);
      list->setSortingEnabled(false);  // the model orders the rows
      list->setUniformRowHeights(true);
      list->header()->setStretchLastSection(false);
      list->header()->setSectionsClickable(false);
      list->header()->setSortIndicatorShown(false);
      list->setColumnCount(1);
      list->setHeaderHidden(true);
      connect(list, &QTreeWidget::itemSelectionChanged, this, [this, id] {
        if (!ended_) model_.OnSelectionChanged(*this, id);
      });
      connect(list, &QTreeWidget::itemDoubleClicked, this,
              [this, id, list](QTreeWidgetItem* item, int) {
                if (!ended_) model_.OnDoubleTap(*this, id, list->indexOfTopLevelItem(item));
              });
      connect(list->header(), &QHeaderView::sectionClicked, this, [this, id](int column) {
        if (!ended_) model_.OnHeaderClicked(*this, id, column);
      });
      return list;
    }
    case ControlClass::kTree: {
      auto* tree = new QTreeWidget(this);
      tree->setHeaderHidden(true);
      tree->setSelectionMode(QAbstractItemView::SingleSelection);
      tree->setUniformRowHeights(true);
      connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, id] {
        if (const Control* c = Find(id)) ShowTreeImages(*c);
        if (!ended_) model_.OnSelectionChanged(*this, id);
      });
      auto expanded = [this, id](QTreeWidgetItem* item, bool open) {
        if (!ended_) model_.OnTreeExpanded(*this, id, item->data(0, kHandleRole).toInt(), open);
      };
      connect(tree, &QTreeWidget::itemExpanded, this,
              [expanded](QTreeWidgetItem* item) { expanded(item, true); });
      connect(tree, &QTreeWidget::itemCollapsed, this,
              [expanded](QTreeWidgetItem* item) { expanded(item, false); });
      return tree;
    }
    case ControlClass::kSlider:
      return new QSlider(Qt::Horizontal, this);
    case ControlClass::kPicture: {
      auto* picture = new PictureWnd(this);
      picture->SetText(text);
      return picture;
    }
    case ControlClass::kIcon: {
      auto* icon = new QLabel(this);
      icon->setAlignment(Qt::AlignCenter);
      return icon;
    }
  }
  return new QWidget(this);
}

void ModelDialog::Command(int id) {
  if (ended_ || id < 0) return;
  model_.OnCommand(*this, id);
}

void ModelDialog::reject() {
  if (ended_) return;
  model_.OnCommand(*this, dlgid::kCancel);
  if (!ended_) End(dlgid::kCancel);
}

void ModelDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout();
}

void ModelDialog::Layout() {
  const QSize page = size();
  QFont font = this->font();
  font.setPixelSize(FontPixels(page));
  setFont(font);
  // Icons grow with the text, never below the 16 pixels of the image list.
  const int iconSide = std::max(16, FontPixels(page));
  for (Control& c : controls_) {
    c.place = Place(Placed(c.ctl), page);
    if (c.ctl.cls == ControlClass::kCheckBox || c.ctl.cls == ControlClass::kRadio) {
      c.widget->setStyleSheet(IndicatorStyle(c.ctl.cls, FontPixels(page)));
    }
    if (auto* slider = qobject_cast<QSlider*>(c.widget)) {
      // A handle as large as the text, so it can be seen and taken at any scale.
      slider->setStyleSheet(SliderStyle(FontPixels(page)));
      slider->setMinimumHeight(std::min(c.place.height(), FontPixels(page) * 2));
    }
    if (auto* view = qobject_cast<QTreeWidget*>(c.widget))
      view->setIconSize(QSize(iconSide, iconSide));
    Apply(c);
  }
  if (started_) model_.OnSize(*this, page.width(), page.height());
}

void ModelDialog::Started() {
  started_ = true;
  Layout();
}

void ModelDialog::Apply(Control& c) {
  QRect place = c.place;
  if (c.ctl.cls == ControlClass::kTab) {
    // The rectangle holds the pages too; the bar only takes its natural height so the page's
    // controls below it keep their clicks.
    place.setHeight(std::min(place.height(), c.widget->sizeHint().height()));
  }
  c.widget->setGeometry(place);
  if (c.ctl.cls == ControlClass::kButton) FitButtonText(c);
  if (c.ctl.cls == ControlClass::kIcon) {
    const int side = std::min(place.width(), place.height());
    static_cast<QLabel*>(c.widget)->setPixmap(qApp->windowIcon().pixmap(QSize(side, side)));
  }
  if (c.ctl.cls == ControlClass::kList) FitColumns(c);
}

// A list whose texts do not fit their columns gets a smaller font, down to a readable size.
void ModelDialog::FitListFont(const Control& c) const {
  auto* list = static_cast<QTreeWidget*>(c.widget);
  QHeaderView* header = list->header();
  const int iconRoom = list->iconSize().width() + kCellPadding;
  QFont font = this->font();
  auto fits = [&](const QFontMetrics& metrics) {
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = list->topLevelItem(row);
      for (int column = 0; column < list->columnCount(); ++column) {
        const int need = metrics.horizontalAdvance(item->text(column)) + kCellPadding +
                         (item->icon(column).isNull() ? 0 : iconRoom);
        if (need > header->sectionSize(column)) return false;
      }
    }
    return true;
  };
  while (font.pixelSize() > kSmallestFontPixels && !fits(QFontMetrics(font))) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  list->setFont(font);
  header->setFont(this->font());
}

// A caption wider than its button gets a smaller font rather than losing its ends: the rows of
// five buttons on the small screen leave little room.
void ModelDialog::FitButtonText(const Control& c) const {
  auto* button = static_cast<QAbstractButton*>(c.widget);
  const int room = c.place.width() - kButtonTextMargin;
  QFont font = this->font();
  while (font.pixelSize() > kSmallestFontPixels &&
         QFontMetrics(font).horizontalAdvance(button->text()) > room) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  button->setFont(font);
}

// The filling column takes what the others and a vertical scroll bar leave of the list.
void ModelDialog::FitColumns(const Control& c) const {
  auto* list = static_cast<QTreeWidget*>(c.widget);
  int rest = c.place.width() - 2 * list->frameWidth() -
             list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  for (int width : c.columnWidths) {
    if (width != ListColumn::kRestOfWidth) rest -= width;
  }
  for (std::size_t i = 0; i < c.columnWidths.size(); ++i) {
    const int width = c.columnWidths[i];
    list->header()->resizeSection(static_cast<int>(i),
                                  width == ListColumn::kRestOfWidth ? std::max(0, rest) : width);
  }
  if (started_) FitListFont(c);
}

ModelDialog::Control* ModelDialog::Find(int id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &controls_[it->second];
}

const ModelDialog::Control* ModelDialog::Find(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &controls_[it->second];
}

void ModelDialog::SetCheck(int id, bool on) {
  Control* c = Find(id);
  auto* button = c == nullptr ? nullptr : qobject_cast<QAbstractButton*>(c->widget);
  if (button == nullptr || !button->isCheckable()) return;
  if (!on && c->group != nullptr) {
    // An exclusive group refuses to clear its checked radio; the models may leave none chosen.
    c->group->setExclusive(false);
    button->setChecked(false);
    c->group->setExclusive(true);
    return;
  }
  button->setChecked(on);  // the exclusive group clears the other radios
}

bool ModelDialog::IsChecked(int id) const {
  const auto* button = WidgetOf<QAbstractButton>(id);
  return button != nullptr && button->isCheckable() && button->isChecked();
}

void ModelDialog::SetText(int id, std::string_view text) {
  Control* c = Find(id);
  if (c == nullptr) return;
  const QString shown = ToQt(text);
  switch (c->ctl.cls) {
    case ControlClass::kButton:
    case ControlClass::kCheckBox:
    case ControlClass::kRadio:
      static_cast<QAbstractButton*>(c->widget)->setText(shown);
      if (c->ctl.cls == ControlClass::kButton) FitButtonText(*c);
      break;
    case ControlClass::kGroupBox:
      static_cast<QGroupBox*>(c->widget)->setTitle(shown);
      break;
    case ControlClass::kLabel:
      static_cast<QLabel*>(c->widget)->setText(shown);
      break;
    case ControlClass::kPicture:
      static_cast<PictureWnd*>(c->widget)->SetText(shown);
      break;
    case ControlClass::kEdit:
      static_cast<QLineEdit*>(c->widget)->setText(shown);
      break;
    case ControlClass::kTab:
    case ControlClass::kList:
    case ControlClass::kTree:
    case ControlClass::kSlider:
    case ControlClass::kIcon:
      c->text = std::string(text);
      break;
  }
}

std::string ModelDialog::GetText(int id) const {
  const Control* c = Find(id);
  if (c == nullptr) return {};
  switch (c->ctl.cls) {
    case ControlClass::kButton:
    case ControlClass::kCheckBox:
    case ControlClass::kRadio:
      return static_cast<QAbstractButton*>(c->widget)->text().toStdString();
    case ControlClass::kGroupBox:
      return static_cast<QGroupBox*>(c->widget)->title().toStdString();
    case ControlClass::kLabel:
      return static_cast<QLabel*>(c->widget)->text().toStdString();
    case ControlClass::kPicture:
      return static_cast<PictureWnd*>(c->widget)->Text().toStdString();
    case ControlClass::kEdit:
      return static_cast<QLineEdit*>(c->widget)->text().toStdString();
    case ControlClass::kTab:
    case ControlClass::kList:
    case ControlClass::kTree:
    case ControlClass::kSlider:
    case ControlClass::kIcon:
      break;
  }
  return c->text;
}

void ModelDialog::Enable(int id, bool on) {
  if (Control* c = Find(id)) c->widget->setEnabled(on);
}

bool ModelDialog::IsEnabled(int id) const {
  const Control* c = Find(id);
  return c != nullptr && c->widget->isEnabled();
}

void ModelDialog::Show(int id, bool on) {
  if (Control* c = Find(id)) c->widget->setVisible(on);
}

// Not isVisible(): the model asks before the dialog itself is on the screen.
bool ModelDialog::IsShown(int id) const {
  const Control* c = Find(id);
  return c != nullptr && !c->widget->isHidden();
}

void ModelDialog::SetSlider(int id, int minimum, int maximum, int position) {
  if (auto* slider = WidgetOf<QSlider>(id)) {
    slider->setRange(minimum, maximum);
    slider->setValue(position);
  }
}

int ModelDialog::GetSlider(int id) const {
  const auto* slider = WidgetOf<QSlider>(id);
  return slider == nullptr ? 0 : slider->value();
}

// The model hears only the player's choice of a page, never its own AddTab or SelectTab.
void ModelDialog::AddTab(int id, std::string_view text) {
  if (auto* tabs = WidgetOf<QTabBar>(id)) {
    const QSignalBlocker quiet(tabs);
    tabs->addTab(ToQt(text));
  }
}

void ModelDialog::SelectTab(int id, int page) {
  if (auto* tabs = WidgetOf<QTabBar>(id)) {
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(page);
  }
}

int ModelDialog::SelectedTab(int id) const {
  const auto* tabs = WidgetOf<QTabBar>(id);
  return tabs == nullptr ? 0 : tabs->currentIndex();
}

void ModelDialog::FocusAndSelect(int id) {
  Control* c = Find(id);
  if (c == nullptr) return;
  c->widget->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) edit->selectAll();
}

Rect ModelDialog::ControlRect(int id) const {
  const Control* c = Find(id);
  return c == nullptr ? Rect{} : FromQt(c->place);
}

void ModelDialog::MoveControl(int id, const Rect& place) {
  Control* c = Find(id);
  if (c == nullptr) return;
  c->place = ToQt(place);
  Apply(*c);
}

Rect ModelDialog::TabDisplayArea(int id) const {
  const Control* c = Find(id);
  if (c == nullptr) return {};
  QRect area = c->place;
  if (c->ctl.cls == ControlClass::kTab) {
    area.setTop(std::min(area.bottom() + 1, area.top() + c->widget->sizeHint().height()));
  }
  return FromQt(area);
}

void ModelDialog::SetImageList(int id, const Bitmap& strip, int imageWidth, Colour key) {
  Control* c = Find(id);
  if (c == nullptr || imageWidth <= 0) return;
  const QImage whole = ToImage(strip);
  c->images.clear();
  for (int x = 0; x + imageWidth <= whole.width(); x += imageWidth) {
    const QImage image = whole.copy(x, 0, imageWidth, whole.height());
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(
        QBitmap::fromImage(image.createMaskFromColor(ToQColor(key).rgb(), Qt::MaskInColor)));
    // The double size too, drawn without smoothing, for the icons of the large screen.
    QIcon icon(pixmap);
    icon.addPixmap(pixmap.scaled(pixmap.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    c->images.push_back(icon);
  }
}

QIcon ModelDialog::Image(const Control& c, int index) const {
  if (index < 0 || index >= static_cast<int>(c.images.size())) return {};
  return c.images[static_cast<std::size_t>(index)];
}

QTreeWidget* ModelDialog::ListOf(int id) const {
  const Control* c = Find(id);
  return c != nullptr && c->ctl.cls == ControlClass::kList ? static_cast<QTreeWidget*>(c->widget)
                                                           : nullptr;
}

void ModelDialog::SetListColumns(int id, const std::vector<ListColumn>& columns,
                                 bool headerClicks) {
  Control* c = Find(id);
  QTreeWidget* list = ListOf(id);
  if (list == nullptr) return;
  QStringList labels;
  c->columnWidths.clear();
  for (const ListColumn& column : columns) {
    labels << ToQt(column.text);
    c->columnWidths.push_back(column.width);
  }
  list->setColumnCount(static_cast<int>(columns.size()));
  list->setHeaderLabels(labels);
  // A header without a word in it would only take room.
  list->setHeaderHidden(std::none_of(columns.begin(), columns.end(),
                                     [](const ListColumn& c) { return !c.text.empty(); }));
  list->header()->setSectionsClickable(headerClicks);
  list->header()->setSectionResizeMode(QHeaderView::Interactive);
  FitColumns(*c);
}

int ModelDialog::InsertListItem(int id, int index, const ListItem& item) {
  QTreeWidget* list = ListOf(id);
  if (list == nullptr) return -1;
  const QSignalBlocker quiet(list);
  const int count = list->topLevelItemCount();
  if (index < 0 || index > count) index = count;
  auto* row = new QTreeWidgetItem();
  for (std::size_t i = 0; i < item.texts.size(); ++i) {
    row->setText(static_cast<int>(i), ToQt(item.texts[i]));
  }
  row->setIcon(0, Image(*Find(id), item.image));
  row->setData(0, kDataRole, QVariant::fromValue<qlonglong>(item.data));
  list->insertTopLevelItem(index, row);
  if (started_) FitListFont(*Find(id));
  return index;
}

void ModelDialog::DeleteListItem(int id, int index) {
  QTreeWidget* list = ListOf(id);
  if (list == nullptr || index < 0 || index >= list->topLevelItemCount()) return;
  const QSignalBlocker quiet(list);
  delete list->takeTopLevelItem(index);
}

int ModelDialog::ListItemCount(int id) const {
  const QTreeWidget* list = ListOf(id);
  return list == nullptr ? 0 : list->topLevelItemCount();
}

std::int64_t ModelDialog::ListItemData(int id, int index) const {
  const QTreeWidget* list = ListOf(id);
  const QTreeWidgetItem* row = list == nullptr ? nullptr : list->topLevelItem(index);
  return row == nullptr ? 0 : row->data(0, kDataRole).toLongLong();
}

std::string ModelDialog::ListItemText(int id, int index, int column) const {
  const QTreeWidget* list = ListOf(id);
  const QTreeWidgetItem* row = list == nullptr ? nullptr : list->topLevelItem(index);
  return row == nullptr ? std::string() : row->text(column).toStdString();
}

void ModelDialog::SelectListItem(int id, int index) {
  QTreeWidget* list = ListOf(id);
  if (list == nullptr) return;
  const QSignalBlocker quiet(list);
  QTreeWidgetItem* row = list->topLevelItem(index);
  if (row == nullptr) {
    list->clearSelection();
    return;
  }
  list->setCurrentItem(row);
  row->setSelected(true);
  list->scrollToItem(row);
}

int ModelDialog::SelectedListItem(int id) const {
  const QTreeWidget* list = ListOf(id);
  if (list == nullptr) return -1;
  const QList<QTreeWidgetItem*> chosen = list->selectedItems();
  return chosen.isEmpty() ? -1 : list->indexOfTopLevelItem(chosen.front());
}

void ModelDialog::SortList(int id, const std::function<bool(std::int64_t, std::int64_t)>& before) {
  QTreeWidget* list = ListOf(id);
  if (list == nullptr) return;
  const QSignalBlocker quiet(list);
  const QList<QTreeWidgetItem*> chosen = list->selectedItems();
  QTreeWidgetItem* selected = chosen.isEmpty() ? nullptr : chosen.front();
  QList<QTreeWidgetItem*> rows;
  while (list->topLevelItemCount() > 0) rows.push_back(list->takeTopLevelItem(0));
  std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
    return before(a->data(0, kDataRole).toLongLong(), b->data(0, kDataRole).toLongLong());
  });
  list->addTopLevelItems(rows);
  if (selected != nullptr) {
    list->setCurrentItem(selected);
    selected->setSelected(true);
    list->scrollToItem(selected);
  }
}

QTreeWidgetItem* ModelDialog::TreeNode(int id, int item) const {
  const Control* c = Find(id);
  if (c == nullptr || c->ctl.cls != ControlClass::kTree) return nullptr;
  auto it = c->items.find(item);
  return it == c->items.end() ? nullptr : it->second;
}

// Each item shows its selected image while it is the selected one.
void ModelDialog::ShowTreeImages(const Control& c) const {
  for (const auto& [handle, node] : c.items) {
    const int image = node->data(0, node->isSelected() ? kSelectedImageRole : kImageRole).toInt();
    node->setIcon(0, Image(c, image));
  }
}

int ModelDialog::InsertTreeItem(int id, int parent, const TreeItem& item) {
  Control* c = Find(id);
  if (c == nullptr || c->ctl.cls != ControlClass::kTree) return 0;
  auto* tree = static_cast<QTreeWidget*>(c->widget);
  QTreeWidgetItem* above = parent == 0 ? nullptr : TreeNode(id, parent);
  if (parent != 0 && above == nullptr) return 0;
  const QSignalBlocker quiet(tree);
  auto* node = new QTreeWidgetItem();
  const int handle = ++c->lastHandle;
  node->setText(0, ToQt(item.text));
  node->setData(0, kDataRole, QVariant::fromValue<qlonglong>(item.data));
  node->setData(0, kHandleRole, handle);
  node->setData(0, kImageRole, item.image);
  node->setData(0, kSelectedImageRole, item.selectedImage);
  node->setIcon(0, Image(*c, item.image));
  if (item.hasChildren) node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  if (above == nullptr) {
    tree->addTopLevelItem(node);
  } else {
    above->addChild(node);
  }
  c->items.emplace(handle, node);
  return handle;
}

std::int64_t ModelDialog::TreeItemData(int id, int item) const {
  const QTreeWidgetItem* node = TreeNode(id, item);
  return node == nullptr ? 0 : node->data(0, kDataRole).toLongLong();
}

void ModelDialog::SetTreeItemImage(int id, int item, int image, int selectedImage) {
  QTreeWidgetItem* node = TreeNode(id, item);
  if (node == nullptr) return;
  node->setData(0, kImageRole, image);
  node->setData(0, kSelectedImageRole, selectedImage);
  ShowTreeImages(*Find(id));
}

void ModelDialog::ExpandTreeItem(int id, int item, bool expand) {
  QTreeWidgetItem* node = TreeNode(id, item);
  if (node == nullptr) return;
  const QSignalBlocker quiet(node->treeWidget());
  node->setExpanded(expand);
}

bool ModelDialog::IsTreeItemExpanded(int id, int item) const {
  const QTreeWidgetItem* node = TreeNode(id, item);
  return node != nullptr && node->isExpanded();
}

void ModelDialog::SelectTreeItem(int id, int item) {
  Control* c = Find(id);
  if (c == nullptr || c->ctl.cls != ControlClass::kTree) return;
  auto* tree = static_cast<QTreeWidget*>(c->widget);
  const QSignalBlocker quiet(tree);
  QTreeWidgetItem* node = TreeNode(id, item);
  if (node == nullptr) {
    tree->clearSelection();
  } else {
    for (QTreeWidgetItem* above = node->parent(); above != nullptr; above = above->parent()) {
      above->setExpanded(true);
    }
    tree->setCurrentItem(node);
    node->setSelected(true);
    tree->scrollToItem(node);
  }
  ShowTreeImages(*c);
}

int ModelDialog::SelectedTreeItem(int id) const {
  const Control* c = Find(id);
  if (c == nullptr || c->ctl.cls != ControlClass::kTree) return 0;
  const QList<QTreeWidgetItem*> chosen = static_cast<QTreeWidget*>(c->widget)->selectedItems();
  return chosen.isEmpty() ? 0 : chosen.front()->data(0, kHandleRole).toInt();
}

void ModelDialog::SetPicture(int id, const Bitmap* picture) {
  if (auto* preview = PictureOf(id)) {
    preview->SetPicture(picture == nullptr ? QImage() : ToImage(*picture));
  }
}

void ModelDialog::SetPictureTextColour(int id, Colour colour) {
  if (auto* preview = PictureOf(id)) preview->SetTextColour(ToQColor(colour));
}

// The chooser's custom colours belong to the whole program in Qt, so they are handed over before
// it opens and read back after it closes.
bool ModelDialog::ChooseColour(Colour& colour, CustomColours& custom) {
  const int count = std::min(QColorDialog::customCount(), static_cast<int>(custom.size()));
  for (int i = 0; i < count; ++i) {
    QColorDialog::setCustomColor(i, ToQColor(custom[static_cast<std::size_t>(i)]));
  }
  QColorDialog chooser(ToQColor(colour), this);
  chooser.setObjectName(QStringLiteral("colourChooser"));
  chooser.setOption(QColorDialog::DontUseNativeDialog);
  const bool confirmed = chooser.exec() == QDialog::Accepted;
  for (int i = 0; i < count; ++i) {
    custom[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
  }
  if (confirmed) colour = FromQColor(chooser.selectedColor());
  return confirmed;
}

void ModelDialog::End(int result) {
  ended_ = true;
  done(result);
}

}  // namespace

QtDialogRunner::QtDialogRunner(QWidget* parent) : parent_(parent) {}

int QtDialogRunner::Run(DialogModel& model) {
  QPointer<ModelDialog> dialog = new ModelDialog(parent_.data(), model);
  model.OnInit(*dialog);
  if (!dialog->Ended()) dialog->Started();
  // Modal to the main window only: the rules viewer, a window of its own, stays usable beside
  // the select-game dialog that opened it.
  dialog->setWindowModality(Qt::WindowModal);
  if (!dialog->Ended()) dialog->exec();
  // The main window, and the dialog with it, may be gone when the program quits meanwhile.
  if (dialog.isNull()) return dlgid::kCancel;
  const int result = dialog->result();
  delete dialog.data();
  return result;
}

}  // namespace solvenna
