// Builds a modal QDialog from a model's template and maps the Dialog interface onto its widgets.
#include "shell/dialog_renderer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace solvenna {

namespace {

constexpr int kPageUnits = 160;  // a template page is 160 x 160 dialog units
constexpr QSize kDefaultPage(480, 640);
constexpr int kMaxNumberLength = 19;  // the longest number the models convert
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

// Both corners are scaled, so controls that touch in the template still touch on the screen.
QRect Place(const ControlTemplate& c, QSize page) {
  const int left = c.x * page.width() / kPageUnits;
  const int top = c.y * page.height() / kPageUnits;
  const int right = (c.x + c.width) * page.width() / kPageUnits;
  const int bottom = (c.y + c.height) * page.height() / kPageUnits;
  return QRect(left, top, right - left, bottom - top);
}

class ModelDialog final : public QDialog, public Dialog {
 public:
  ModelDialog(QWidget* parent, DialogModel& model);

  bool Ended() const { return ended_; }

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
  void End(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Control {
    ControlTemplate ctl;
    QWidget* widget = nullptr;       // owned by the dialog
    QButtonGroup* group = nullptr;   // radios: the exclusive group they belong to
    std::string text;                // classes whose widget shows no text keep it here
  };

  QWidget* Create(const ControlTemplate& ctl, QButtonGroup* group);
  void Command(int id);
  void Layout();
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
    controls_.push_back(Control{ctl, widget, own, ctl.text});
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
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      return list;
    }
    case ControlClass::kTree: {
      auto* tree = new QTreeWidget(this);
      tree->setHeaderHidden(true);
      tree->setSelectionMode(QAbstractItemView::SingleSelection);
      return tree;
    }
    case ControlClass::kSlider:
      return new QSlider(Qt::Horizontal, this);
    case ControlClass::kPicture: {
      auto* picture = new QLabel(text, this);
      picture->setTextFormat(Qt::PlainText);
      picture->setFrameShape(QFrame::Box);
      picture->setAlignment(Qt::AlignCenter);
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
  for (const Control& c : controls_) {
    QRect place = Place(c.ctl, page);
    if (c.ctl.cls == ControlClass::kTab) {
      // The template's rectangle holds the pages too; the bar only takes its natural height so
      // the page's controls below it keep their clicks.
      place.setHeight(std::min(place.height(), c.widget->sizeHint().height()));
    }
    c.widget->setGeometry(place);
    if (c.ctl.cls == ControlClass::kIcon) {
      const int side = std::min(place.width(), place.height());
      static_cast<QLabel*>(c.widget)->setPixmap(qApp->windowIcon().pixmap(QSize(side, side)));
    }
  }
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
      break;
    case ControlClass::kGroupBox:
      static_cast<QGroupBox*>(c->widget)->setTitle(shown);
      break;
    case ControlClass::kLabel:
    case ControlClass::kPicture:
      static_cast<QLabel*>(c->widget)->setText(shown);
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
    case ControlClass::kPicture:
      return static_cast<QLabel*>(c->widget)->text().toStdString();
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

void ModelDialog::End(int result) {
  ended_ = true;
  done(result);
}

}  // namespace

QtDialogRunner::QtDialogRunner(QWidget* parent) : parent_(parent) {}

int QtDialogRunner::Run(DialogModel& model) {
  QPointer<ModelDialog> dialog = new ModelDialog(parent_.data(), model);
  model.OnInit(*dialog);
  if (!dialog->Ended()) dialog->exec();
  // The main window, and the dialog with it, may be gone when the program quits meanwhile.
  if (dialog.isNull()) return dlgid::kCancel;
  const int result = dialog->result();
  delete dialog.data();
  return result;
}

}  // namespace solvenna
