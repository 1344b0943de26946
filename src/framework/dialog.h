// Platform-free dialogs: a template lists the controls with their ids, classes, texts and places;
// a model reacts to opening and to commands through the Dialog interface. The desktop shell shows
// any model with real widgets; tests drive a model through a fake of the interface.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

namespace solvenna {

namespace dlgid {
constexpr int kOk = 1;
constexpr int kCancel = 2;
}  // namespace dlgid

enum class ControlClass {
  kButton,    // push button; a click sends its id as a command
  kCheckBox,  // toggles itself on a click, then sends its id
  kRadio,     // selects itself and unselects the other radios of its group, then sends its id
  kGroupBox,  // frame with a caption
  kLabel,     // static text
  kEdit,      // single-line text field (numeric: digits only)
  kTab,       // tab strip; the model adds the pages
  kList,      // report-style list with columns
  kTree,      // tree with images and expand/collapse
  kSlider,    // horizontal slider
  kPicture,   // picture preview: a picture tiled over it (plain green without one), its text
              // centred on top
  kIcon,      // the program icon
};

namespace ctlstyle {
constexpr int kHidden = 0x01;
constexpr int kDisabled = 0x02;
constexpr int kGroupStart = 0x04;  // first radio of a group
constexpr int kNumber = 0x08;      // an edit that takes digits only
constexpr int kDefault = 0x10;     // the default push button
constexpr int kCentred = 0x20;     // a label whose lines are centred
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

// A column of a report-style list. `width` is in pixels; kRestOfWidth takes what the other
// columns and a vertical scroll bar leave of the list's width.
struct ListColumn {
  static constexpr int kRestOfWidth = -1;
  std::string text;
  int width = kRestOfWidth;
};

// One row of a report-style list: a text per column, an image of the control's image list (-1 for
// none) and a value the model gets back.
struct ListItem {
  std::vector<std::string> texts;
  int image = -1;
  std::int64_t data = 0;
};

// One item of a tree. Handles of tree items are positive; 0 stands for "none" (and, as a parent,
// for the top level).
struct TreeItem {
  std::string text;
  int image = -1;
  int selectedImage = -1;
  std::int64_t data = 0;
  bool hasChildren = false;  // shows the expand button before any child is there
};

// The sixteen custom colours a colour chooser offers besides the basic ones.
using CustomColours = std::array<Colour, 16>;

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

  // Places in pixels of the dialog's client area, for models that lay themselves out (OnSize).
  virtual Rect ControlRect(int id) const = 0;
  virtual void MoveControl(int id, const Rect& place) = 0;
  // The part of a tab control's rectangle below its tabs, where the pages go.
  virtual Rect TabDisplayArea(int id) const = 0;

  // Images for lists and trees: `strip` cut into `imageWidth`-wide images, pixels of colour `key`
  // transparent.
  virtual void SetImageList(int id, const Bitmap& strip, int imageWidth, Colour key) = 0;

  // Report-style lists with single selection. The model decides the order of the rows: a row is
  // inserted before `index` (the end when out of range), and its index is returned.
  virtual void SetListColumns(int id, const std::vector<ListColumn>& columns,
                              bool headerClicks) = 0;
  virtual int InsertListItem(int id, int index, const ListItem& item) = 0;
  virtual void DeleteListItem(int id, int index) = 0;
  virtual int ListItemCount(int id) const = 0;
  virtual std::int64_t ListItemData(int id, int index) const = 0;
  virtual std::string ListItemText(int id, int index, int column) const = 0;
  // -1 clears the selection; a selected row is also focused and scrolled into view.
  virtual void SelectListItem(int id, int index) = 0;
  virtual int SelectedListItem(int id) const = 0;
  // Puts the rows in the order `before` gives their data (equal rows keep their order); the
  // selection stays with its row.
  virtual void SortList(int id, const std::function<bool(std::int64_t, std::int64_t)>& before) = 0;

  // Trees: children are appended under `parent` (0: the top level); the new item's handle is
  // returned.
  virtual int InsertTreeItem(int id, int parent, const TreeItem& item) = 0;
  virtual std::int64_t TreeItemData(int id, int item) const = 0;
  virtual void SetTreeItemImage(int id, int item, int image, int selectedImage) = 0;
  virtual void ExpandTreeItem(int id, int item, bool expand) = 0;
  virtual bool IsTreeItemExpanded(int id, int item) const = 0;
  // 0 clears the selection; a selected item is made visible (its parents expanded).
  virtual void SelectTreeItem(int id, int item) = 0;
  virtual int SelectedTreeItem(int id) const = 0;

  // Picture previews: `picture` is copied (null: none, the preview shows plain green); the text
  // is drawn in `colour`.
  virtual void SetPicture(int id, const Bitmap* picture) = 0;
  virtual void SetPictureTextColour(int id, Colour colour) = 0;

  // The platform's colour chooser over the dialog, starting at `colour`, any solid colour allowed.
  // True when the player confirmed a colour, which is then in `colour`. The custom colours are
  // offered and come back as the player left them.
  virtual bool ChooseColour(Colour& colour, CustomColours& custom) = 0;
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
  // The dialog's client area got its size (after OnInit, and again whenever it changes); the
  // controls stand where the template puts them.
  virtual void OnSize(Dialog&, int, int) {}
  // The player changed the selection of a list or a tree (the model's own changes are not told).
  virtual void OnSelectionChanged(Dialog&, int) {}
  // A double tap on row `index` of a list.
  virtual void OnDoubleTap(Dialog&, int, int) {}
  // A click on column `column` of a list's header (only when header clicks are on).
  virtual void OnHeaderClicked(Dialog&, int, int) {}
  // The player expanded or collapsed a tree item.
  virtual void OnTreeExpanded(Dialog&, int, int, bool) {}
};

// Shows a model modally over the main window; returns the result given to End (dlgid::kCancel
// when the player closed it by the platform's means).
class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  virtual int Run(DialogModel& model) = 0;
};

}  // namespace solvenna
