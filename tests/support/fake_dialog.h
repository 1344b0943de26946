// A dialog without widgets: keeps each control's state from the template, lets a test act as the
// player (click, type, choose a tab) and records how the dialog ended.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialog.h"

namespace solvenna::testing {

// Keeps a whole dialog in one map, from control id to State, and runs the model against it. The
// constructor fills the map from the template and then hands the dialog to the model. After that
// the player methods change the state first and tell the model second, so a handler that reads the
// dialog back sees the new values. The Dialog overrides, which the model calls, only store or read
// state and send no event back. Ending sets a flag and a result; the object stays readable, so a
// test can inspect it afterwards.
class FakeDialog final : public Dialog {
 public:
  // The page a template's 160 x 160 units are spread over, and the height of a tab strip.
  static constexpr int kPageUnits = 160;
  // Measured in page units, not template units: TabDisplayArea adds it to a rectangle that is
  // already scaled.
  static constexpr int kTabStripHeight = 24;

  explicit FakeDialog(DialogModel& model, Size page = {480, 640}) : model_(model), page_(page) {
    const DialogTemplate& t = model.Template();
    int group = 0;
    bool inRadios = false;
    for (const ControlTemplate& c : t.controls) {
      if (c.cls == ControlClass::kRadio) {
        // A group is a run of radio buttons, broken by any other control or by the group-start
        // style. Radio, radio, label, radio gives groups 1, 1 and 2. This is worked out before
        // controls without an id are skipped, since those still separate groups.
        if (!inRadios || (c.style & ctlstyle::kGroupStart) != 0) ++group;
        inRadios = true;
      } else {
        inRadios = false;
      }
      if (c.id < 0) continue;
      State& s = state_[c.id];
      s.cls = c.cls;
      s.text = c.text;
      s.enabled = (c.style & ctlstyle::kDisabled) == 0;
      s.shown = (c.style & ctlstyle::kHidden) == 0;
      s.group = c.cls == ControlClass::kRadio ? group : 0;
      // Both edges are scaled, rather than the edge and the width, so controls that touch in the
      // template still touch after rounding down. On a page 500 wide, x 10 with width 15 runs from
      // 31 to 78, and a neighbour at x 25 also starts at 78.
      s.place = Rect{c.x * page.width / kPageUnits, c.y * page.height / kPageUnits,
                     (c.x + c.width) * page.width / kPageUnits,
                     (c.y + c.height) * page.height / kPageUnits};
    }
    // Must come after the loop, because the model may read or change any control here. It may also
    // end the dialog at once, and then it gets no size.
    model_.OnInit(*this);
    if (!ended_) model_.OnSize(*this, page_.width, page_.height);
  }

  // --- the player ---
  // False when the control is missing, hidden or disabled (nothing happens then).
  bool Click(int id) {
    auto it = state_.find(id);
    if (ended_) return false;
    if (id == dlgid::kCancel && it == state_.end()) {  // the platform's close button
      // The model hears the command first and may end the dialog with a result of its own; kCancel
      // is filled in only when it did not.
      model_.OnCommand(*this, id);
      if (!ended_) End(dlgid::kCancel);
      return true;
    }
    if (it == state_.end() || !it->second.enabled || !it->second.shown) return false;
    if (it->second.cls == ControlClass::kCheckBox) it->second.checked = !it->second.checked;
    // Goes through SetCheck so that the rest of the group is cleared before the model is told.
    // Clicking a radio button that is already on leaves it on, unlike a check box.
    if (it->second.cls == ControlClass::kRadio) SetCheck(id, true);
    model_.OnCommand(*this, id);
    return true;
  }
  void Type(int id, std::string_view text) { SetText(id, text); }
  // SelectTab alone raises no event, so the model is told here, when SelectedTab already gives the
  // new page.
  void ChooseTab(int id, int page) {
    SelectTab(id, page);
    model_.OnTabChanged(*this, id, page);
  }
  // Chooses row `index` of a list (-1: none), as a tap does.
  bool SelectRow(int id, int index) {
    // Only the upper end is checked: a negative index passes and SelectListItem turns it into no
    // selection.
    if (!Usable(id) || index >= ListItemCount(id)) return false;
    SelectListItem(id, index);
    model_.OnSelectionChanged(*this, id);
    return true;
  }
  // The row of a list whose data is `data`, -1 when none.
  int RowOf(int id, std::int64_t data) const {
    const std::vector<ListItem>& rows = Get(id).rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].data == data) return static_cast<int>(i);
    }
    return -1;
  }
  // A double tap selects the row first.
  bool DoubleTap(int id, int index) {
    // The model gets OnSelectionChanged and then OnDoubleTap; a refused selection sends neither.
    if (!SelectRow(id, index)) return false;
    model_.OnDoubleTap(*this, id, index);
    return true;
  }
  bool ClickHeader(int id, int column) {
    // Headers react only if SetListColumns was last called with headerClicks on.
    if (!Usable(id) || !Get(id).headerClicks) return false;
    model_.OnHeaderClicked(*this, id, column);
    return true;
  }
  std::vector<ListColumn> Columns(int id) const { return Get(id).columns; }
  const ListItem& Row(int id, int index) const {
    // An index outside the list throws std::out_of_range, a negative one too, as the cast makes it
    // huge. The reference holds only until the rows change.
    return Get(id).rows.at(static_cast<std::size_t>(index));
  }
  // The data of every row, in order.
  std::vector<std::int64_t> RowData(int id) const {
    std::vector<std::int64_t> data;
    for (const ListItem& row : Get(id).rows) data.push_back(row.data);
    return data;
  }

  bool ChooseTreeItem(int id, int item) {
    if (!Usable(id)) return false;
    SelectTreeItem(id, item);
    model_.OnSelectionChanged(*this, id);
    return true;
  }
  bool ExpandAsPlayer(int id, int item, bool expand) {
    if (!Usable(id)) return false;
    ExpandTreeItem(id, item, expand);
    model_.OnTreeExpanded(*this, id, item, expand);
    return true;
  }
  // The children of `parent` (0: the top level), in order.
  std::vector<int> TreeChildren(int id, int parent) const {
    std::vector<int> children;
    // The map is sorted by handle and handles only grow, so this is the order of insertion.
    for (const auto& [handle, node] : Get(id).nodes) {
      if (node.parent == parent) children.push_back(handle);
    }
    return children;
  }
  const TreeItem& TreeNode(int id, int item) const { return Get(id).nodes.at(item).item; }
  // The item under `parent` whose data is `data`, 0 when none.
  int TreeItemOf(int id, int parent, std::int64_t data) const {
    // Looks at direct children only. Handles start at 1, so 0 can stand for no match.
    for (int child : TreeChildren(id, parent)) {
      if (TreeNode(id, child).data == data) return child;
    }
    return 0;
  }

  // Previews: whether one holds a picture, and the picture.
  const std::optional<Bitmap>& PictureOf(int id) const { return Get(id).picture; }
  Colour PictureTextColourOf(int id) const { return Get(id).pictureText; }
  // The image list a control was given: (strip width, image width).
  std::pair<int, int> ImageListOf(int id) const {
    return {Get(id).imageStrip.Width(), Get(id).imageWidth};
  }

  // The colour chooser's answer: a colour is confirmed, nothing means the player cancels it.
  std::optional<Colour> colourAnswer;
  int colourRequests = 0;
  Colour colourOffered = 0;  // where the chooser started last time

  // Gives the dialog another size; the model lays itself out again.
  void Resize(Size page) {
    // The stored control rectangles are not rescaled from the template; they change only where the
    // model calls MoveControl.
    page_ = page;
    model_.OnSize(*this, page.width, page.height);
  }

  // Closes the dialog the way the platform does (no command reaches the model).
  void Dismiss() {
    if (!ended_) End(dlgid::kCancel);
  }

  bool Has(int id) const { return state_.count(id) != 0; }
  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  std::vector<std::string> Tabs(int id) const { return Get(id).tabs; }
  bool IsFocused(int id) const { return focused_ == id; }

  // --- Dialog ---
  void SetCheck(int id, bool on) override {
    State& s = At(id);
    if (on && s.cls == ControlClass::kRadio) {
      // Clears the whole group, this button included, before the line below sets it. Switching a
      // radio button off leaves the others alone, so a group can have none on.
      for (auto& [other, st] : state_) {
        if (st.cls == ControlClass::kRadio && st.group == s.group) st.checked = false;
      }
    }
    s.checked = on;
  }
  bool IsChecked(int id) const override { return Get(id).checked; }
  void SetText(int id, std::string_view text) override { At(id).text = std::string(text); }
  std::string GetText(int id) const override { return Get(id).text; }
  void Enable(int id, bool on) override { At(id).enabled = on; }
  bool IsEnabled(int id) const override { return Get(id).enabled; }
  void Show(int id, bool on) override { At(id).shown = on; }
  bool IsShown(int id) const override { return Get(id).shown; }
  void SetSlider(int id, int minimum, int maximum, int position) override {
    State& s = At(id);
    s.minimum = minimum;
    s.maximum = maximum;
    s.position = position;
  }
  int GetSlider(int id) const override { return Get(id).position; }
  void AddTab(int id, std::string_view text) override { At(id).tabs.emplace_back(text); }
  void SelectTab(int id, int page) override { At(id).position = page; }
  int SelectedTab(int id) const override { return Get(id).position; }
  void FocusAndSelect(int id) override { focused_ = id; }
  Rect ControlRect(int id) const override { return Get(id).place; }
  void MoveControl(int id, const Rect& place) override { At(id).place = place; }
  Rect TabDisplayArea(int id) const override {
    Rect area = Get(id).place;
    // The limit keeps a control shorter than the strip from getting a top below its bottom: top
    // 100 and bottom 110 give an empty area at 110, not 124.
    area.top = std::min(area.bottom, area.top + kTabStripHeight);
    return area;
  }
  void SetImageList(int id, const Bitmap& strip, int imageWidth, Colour) override {
    At(id).imageStrip = strip;
    At(id).imageWidth = imageWidth;
  }
  void SetListColumns(int id, const std::vector<ListColumn>& columns, bool headerClicks) override {
    At(id).columns = columns;
    At(id).headerClicks = headerClicks;
  }
  int InsertListItem(int id, int index, const ListItem& item) override {
    State& s = At(id);
    const int count = static_cast<int>(s.rows.size());
    // Any index out of range, such as -1, appends; the index really used is returned.
    if (index < 0 || index > count) index = count;
    s.rows.insert(s.rows.begin() + index, item);
    // Keeps the selection on the same row: with row 2 selected, inserting at 2 moves it to 3. No
    // selection, -1, is below every index and stays.
    if (s.selected >= index) ++s.selected;
    return index;
  }
  void DeleteListItem(int id, int index) override {
    State& s = At(id);
    if (index < 0 || index >= static_cast<int>(s.rows.size())) return;
    s.rows.erase(s.rows.begin() + index);
    if (s.selected == index) {
      s.selected = -1;
    } else if (s.selected > index) {
      --s.selected;
    }
  }
  int ListItemCount(int id) const override { return static_cast<int>(Get(id).rows.size()); }
  std::int64_t ListItemData(int id, int index) const override {
    const State& s = Get(id);
    if (index < 0 || index >= static_cast<int>(s.rows.size())) return 0;
    return s.rows[static_cast<std::size_t>(index)].data;
  }
  std::string ListItemText(int id, int index, int column) const override {
    const State& s = Get(id);
    if (index < 0 || index >= static_cast<int>(s.rows.size())) return {};
    const ListItem& row = s.rows[static_cast<std::size_t>(index)];
    if (column < 0 || column >= static_cast<int>(row.texts.size())) return {};
    return row.texts[static_cast<std::size_t>(column)];
  }
  void SelectListItem(int id, int index) override {
    State& s = At(id);
    s.selected = index >= 0 && index < static_cast<int>(s.rows.size()) ? index : -1;
  }
  int SelectedListItem(int id) const override { return Get(id).selected; }
  void SortList(int id, const std::function<bool(std::int64_t, std::int64_t)>& before) override {
    State& s = At(id);
    // Sorting moves rows, so the selection is remembered by its data and looked up again
    // afterwards. RowOf takes the first match, so this relies on row data being unique.
    const std::optional<std::int64_t> chosen =
        s.selected >= 0 ? std::optional(s.rows[static_cast<std::size_t>(s.selected)].data)
                        : std::nullopt;
    // Stable, so rows that compare equal keep their earlier order.
    std::stable_sort(s.rows.begin(), s.rows.end(),
                     [&](const ListItem& a, const ListItem& b) { return before(a.data, b.data); });
    s.selected = chosen ? RowOf(id, *chosen) : -1;
  }
  int InsertTreeItem(int id, int parent, const TreeItem& item) override {
    State& s = At(id);
    // Counts from 1 for each control, leaving 0 to mean the top level as a parent and nothing as a
    // selection.
    const int handle = ++s.lastHandle;
    s.nodes[handle] = Node{parent, item, false};
    return handle;
  }
  std::int64_t TreeItemData(int id, int item) const override {
    const auto& nodes = Get(id).nodes;
    auto it = nodes.find(item);
    return it == nodes.end() ? 0 : it->second.item.data;
  }
  void SetTreeItemImage(int id, int item, int image, int selectedImage) override {
    auto& nodes = At(id).nodes;
    auto it = nodes.find(item);
    if (it == nodes.end()) return;
    it->second.item.image = image;
    it->second.item.selectedImage = selectedImage;
  }
  void ExpandTreeItem(int id, int item, bool expand) override {
    auto& nodes = At(id).nodes;
    auto it = nodes.find(item);
    if (it != nodes.end()) it->second.expanded = expand;
  }
  bool IsTreeItemExpanded(int id, int item) const override {
    const auto& nodes = Get(id).nodes;
    auto it = nodes.find(item);
    return it != nodes.end() && it->second.expanded;
  }
  void SelectTreeItem(int id, int item) override {
    State& s = At(id);
    auto it = s.nodes.find(item);
    s.treeSelected = it == s.nodes.end() ? 0 : item;
    // Making it visible opens the items above it.
    while (it != s.nodes.end()) {
      // Climbs from parent to parent until it reaches 0, which no node has as its handle.
      // Selecting 3 under 2 under 1 opens 2 and 1, but not 3 itself.
      it = s.nodes.find(it->second.parent);
      if (it != s.nodes.end()) it->second.expanded = true;
    }
  }
  int SelectedTreeItem(int id) const override { return Get(id).treeSelected; }
  void SetPicture(int id, const Bitmap* picture) override {
    At(id).picture = picture == nullptr ? std::nullopt : std::optional<Bitmap>(*picture);
  }
  void SetPictureTextColour(int id, Colour colour) override { At(id).pictureText = colour; }
  bool ChooseColour(Colour& colour, CustomColours& custom) override {
    ++colourRequests;
    colourOffered = colour;
    // Noted before the answer is looked at, so a cancelled request is recorded too; cancelling
    // leaves both of the caller's values unchanged.
    customOffered = custom;
    if (!colourAnswer) return false;
    colour = *colourAnswer;
    custom[0] = *colourAnswer;  // the player also kept it among the custom colours
    return true;
  }
  CustomColours customOffered{};

  void End(int result) override {
    ended_ = true;
    result_ = result;
  }

 private:
  struct Node {
    int parent = 0;
    TreeItem item;
    bool expanded = false;
  };
  struct State {
    ControlClass cls = ControlClass::kLabel;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool shown = true;
    int group = 0;
    int minimum = 0;
    int maximum = 0;
    // Shared by two kinds of control: the slider's value, or the page chosen on a tab control.
    int position = 0;
    std::vector<std::string> tabs;
    Rect place;
    Bitmap imageStrip;
    int imageWidth = 0;
    std::vector<ListColumn> columns;
    bool headerClicks = false;
    std::vector<ListItem> rows;
    int selected = -1;
    std::map<int, Node> nodes;
    int lastHandle = 0;
    int treeSelected = 0;
    std::optional<Bitmap> picture;
    Colour pictureText = 0;
  };
  // A player can reach a control only while it is there, shown and enabled.
  bool Usable(int id) const {
    auto it = state_.find(id);
    return !ended_ && it != state_.end() && it->second.enabled && it->second.shown;
  }
  // Adds an entry with default state when the id is unknown, after which Has reports it.
  State& At(int id) { return state_[id]; }
  // Reading an unknown id gives the shared defaults and adds nothing. Those defaults say enabled
  // and shown, so Usable looks in the map itself instead.
  const State& Get(int id) const {
    static const State none;
    auto it = state_.find(id);
    return it == state_.end() ? none : it->second;
  }

  // Held by reference, so the model must outlive the dialog.
  DialogModel& model_;
  Size page_;
  std::map<int, State> state_;
  bool ended_ = false;
  int result_ = 0;
  int focused_ = 0;
};

// Runs every dialog through a script that plays the player's part.
class FakeDialogRunner final : public DialogRunner {
 public:
  using Script = std::function<void(FakeDialog&)>;
  explicit FakeDialogRunner(Script script = {}) : script_(std::move(script)) {}
  void SetScript(Script script) { script_ = std::move(script); }
  int Run(DialogModel& model) override {
    ++runs;
    lastResource = model.Template().resourceId;
    FakeDialog dialog(model, page);
    // Building the dialog has already run OnInit and perhaps OnSize. An empty script is skipped,
    // since calling an empty std::function throws.
    if (script_) script_(dialog);
    // Gives kCancel if the dialog is still open, and keeps the result if the model or script ended
    // it.
    dialog.Dismiss();
    return dialog.Result();
  }

  int runs = 0;
  int lastResource = 0;
  Size page{480, 640};

 private:
  Script script_;
};

}  // namespace solvenna::testing
