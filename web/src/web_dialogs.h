// The dialog models shown as HTML forms over the table. The dialog's state lives here; the page
// draws it after every change and sends back what the player did, one event at a time, while
// Run waits.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/dialog.h"

namespace solvenna::web {

class PageDialog;

class PageDialogRunner final : public DialogRunner {
 public:
  int Run(DialogModel& model) override;
};

// The open dialog as the model sees it. Public for the tests of the page, which drive one through
// the same events the page sends.
class PageDialog final : public Dialog {
 public:
  static constexpr int kPageUnits = 160;

  explicit PageDialog(DialogModel& model);

  // The page's size in CSS pixels; places follow it.
  void Resize(int width, int height);
  // Everything the page needs to draw the dialog, as JSON.
  std::string StateJson() const;
  // One event of the page (JSON: {"type": ..., "id": ...}); false when it is not understood.
  bool Handle(const std::string& event);
  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  // OnInit and the first OnSize.
  void Start();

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

  // The height of a tab strip at the current page size.
  int TabBarHeight() const;
  int FontPixels() const;

 private:
  struct Node {
    TreeItem item;
    int parent = 0;
    bool expanded = false;
  };
  struct Control {
    ControlTemplate ctl;
    Rect place;
    bool moved = false;  // placed by the model: a resize keeps the model's place until OnSize
    bool checked = false;
    bool enabled = true;
    bool shown = true;
    int group = -1;  // radios: the index of the first radio of the group
    std::string text;
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    std::vector<std::string> tabs;
    int tab = 0;
    std::vector<ListColumn> columns;
    bool headerClicks = false;
    std::vector<ListItem> rows;
    int row = -1;
    std::map<int, Node> nodes;  // handle -> item, in the order they were added
    std::vector<int> order;     // handles in insertion order
    int lastHandle = 0;
    int selectedNode = 0;
    int images = -1;   // the page's image list
    int picture = -1;  // the page's picture
    Colour pictureColour = Rgb(255, 255, 255);
  };

  Control* Find(int id);
  const Control* Find(int id) const;
  Control* Of(int id, ControlClass cls);
  const Control* Of(int id, ControlClass cls) const;
  void Layout();

  DialogModel& model_;
  std::vector<Control> controls_;
  std::map<int, std::size_t> byId_;
  int width_ = 360;
  int height_ = 640;
  int focus_ = -1;
  bool started_ = false;
  bool ended_ = false;
  int result_ = dlgid::kCancel;
};

}  // namespace solvenna::web
