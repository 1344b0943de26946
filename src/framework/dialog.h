// Platform-free dialogs: a template lists the controls with their ids, classes, texts and places;
// a model reacts to opening and to commands through the Dialog interface. The desktop shell shows
// any model with real widgets; tests drive a model through a fake of the interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace solvenna {

namespace dlgid {
constexpr int kOk = 1;
constexpr int kCancel = 2;
}  // namespace dlgid

enum class ControlClass {
  kButton,       // push button; a click sends its id as a command
  kCheckBox,     // toggles itself on a click, then sends its id
  kRadio,        // selects itself and unselects the other radios of its group, then sends its id
  kGroupBox,     // frame with a caption
  kLabel,        // static text
  kEdit,         // single-line text field (numeric: digits only)
  kTab,          // tab strip; the model adds the pages
  kList,         // report-style list with columns
  kTree,         // tree with images and expand/collapse
  kSlider,       // horizontal slider
  kPicture,      // picture preview
  kIcon,         // the program icon
};

namespace ctlstyle {
constexpr int kHidden = 0x01;
constexpr int kDisabled = 0x02;
constexpr int kGroupStart = 0x04;  // first radio of a group
constexpr int kNumber = 0x08;      // an edit that takes digits only
constexpr int kDefault = 0x10;     // the default push button
}  // namespace ctlstyle

// Places are in dialog units of a 160-wide, 160-high full-screen page; the shell scales them to
// the window.
struct ControlTemplate {
  ControlClass cls = ControlClass::kLabel;
  int id = -1;  // -1 for controls nothing refers to
  std::string text;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int style = 0;
};

struct DialogTemplate {
  int resourceId = 0;
  std::string title;
  std::vector<ControlTemplate> controls;

  const ControlTemplate* Find(int id) const;
};

// The open dialog, as its model sees it.
class Dialog {
 public:
  virtual ~Dialog() = default;
  virtual void SetCheck(int id, bool on) = 0;
  virtual bool IsChecked(int id) const = 0;
  virtual void SetText(int id, std::string_view text) = 0;
  virtual std::string GetText(int id) const = 0;
  virtual void Enable(int id, bool on) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual void Show(int id, bool on) = 0;
  virtual bool IsShown(int id) const = 0;
  virtual void SetSlider(int id, int minimum, int maximum, int position) = 0;
  virtual int GetSlider(int id) const = 0;
  // Tabs: pages are added in order; the selection is a page index.
  virtual void AddTab(int id, std::string_view text) = 0;
  virtual void SelectTab(int id, int page) = 0;
  virtual int SelectedTab(int id) const = 0;
  // Selects the whole text of an edit and gives it the focus.
  virtual void FocusAndSelect(int id) = 0;
  // Closes the dialog; Run returns `result`.
  virtual void End(int result) = 0;
};

class DialogModel {
 public:
  virtual ~DialogModel() = default;
  virtual const DialogTemplate& Template() const = 0;
  virtual void OnInit(Dialog&) {}
  // A button, check box or radio was clicked (check boxes and radios have already changed).
  // The base closes the dialog with the id for "Ok" and for the platform's cancel.
  virtual void OnCommand(Dialog& dialog, int id);
  // A tab page was chosen.
  virtual void OnTabChanged(Dialog&, int, int) {}
};

// Shows a model modally over the main window; returns the result given to End (dlgid::kCancel
// when the player closed it by the platform's means).
class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  virtual int Run(DialogModel& model) = 0;
};

}  // namespace solvenna
