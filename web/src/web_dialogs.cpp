// The dialog state, its JSON for the page, the page's events, and Run waiting for them.
#include "web_dialogs.h"

#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace solvenna::web {

namespace {

using Json = nlohmann::json;

constexpr int kMaxNumberLength = 19;  // the longest number the models convert
constexpr char kDefaultTitle[] = "Solvenna";

// clang-format off
EM_JS(void, page_show_dialog, (const char* state), {
  SolvennaPage.showDialog(UTF8ToString(state));
});

// The page's size for dialogs, in CSS pixels: the width in the high half, the height in the low.
EM_JS(int, page_dialog_size, (), {
  const size = SolvennaPage.dialogSize();
  return (Math.min(size.width, 32767) << 16) | Math.min(size.height, 65535);
});

EM_JS(void, page_close_dialog, (), {
  SolvennaPage.closeDialog();
});

// The next thing the player did in the open dialog, as JSON the program owns (freed here).
EM_ASYNC_JS(char*, page_next_dialog_event, (), {
  const event = await SolvennaPage.nextDialogEvent();
  const length = lengthBytesUTF8(event) + 1;
  const text = _malloc(length);
  stringToUTF8(event, text, length);
  return text;
});

EM_JS(int, page_register_picture, (const std::uint32_t* pixels, int width, int height), {
  return SolvennaPage.registerPicture(pixels, width, height);
});

EM_JS(int, page_register_images, (const std::uint32_t* pixels, int width, int height,
                                  int imageWidth, std::uint32_t key), {
  return SolvennaPage.registerImages(pixels, width, height, imageWidth, key);
});

// Suspends the caller like the event wait above. ChooseColour takes a negative return to mean that
// no colour was chosen.
EM_ASYNC_JS(int, page_choose_colour, (int rgb), {
  return await SolvennaPage.chooseColour(rgb);
});
// clang-format on

const char* ClassName(ControlClass cls) {
  // These strings are the page's names for the control classes, so a change here needs the same
  // change in the page's script. The switch has no default, which lets a compiler warn when a new
  // class is not handled.
  switch (cls) {
    case ControlClass::kButton:
      return "button";
    case ControlClass::kCheckBox:
      return "check";
    case ControlClass::kRadio:
      return "radio";
    case ControlClass::kGroupBox:
      return "group";
    case ControlClass::kLabel:
      return "label";
    case ControlClass::kEdit:
      return "edit";
    case ControlClass::kTab:
      return "tabs";
    case ControlClass::kList:
      return "list";
    case ControlClass::kTree:
      return "tree";
    case ControlClass::kSlider:
      return "slider";
    case ControlClass::kPicture:
      return "picture";
    case ControlClass::kIcon:
      return "icon";
  }
  return "label";
}

// OK and Cancel sit in the same place in every dialog: the bottom row, OK at the right and
// Cancel beside it, whatever the template says.
ControlTemplate Placed(ControlTemplate c) {
  // The parameter is a copy, so the override changes only the computed place; the template and the
  // stored ctl keep their own coordinates.
  if (c.cls != ControlClass::kButton || (c.id != dlgid::kOk && c.id != dlgid::kCancel)) return c;
  c.x = c.id == dlgid::kOk ? 105 : 50;
  c.y = 144;
  c.width = 50;
  c.height = 14;
  return c;
}

// Both corners are scaled, so controls that touch in the template still touch on the screen.
Rect Place(const ControlTemplate& c, int width, int height) {
  // The right edge is scaled from x + width, not added as a scaled width. A control ending at unit
  // 100 and one starting at unit 100 go through the same integer division and get the same pixel,
  // where two separate roundings could leave a gap or an overlap.
  return Rect{c.x * width / PageDialog::kPageUnits, c.y * height / PageDialog::kPageUnits,
              (c.x + c.width) * width / PageDialog::kPageUnits,
              (c.y + c.height) * height / PageDialog::kPageUnits};
}

// Keeps the ASCII digits in order and drops everything else, signs and spaces included: "-1a2"
// becomes "12". Once the limit is reached, later digits are dropped, so the leading ones survive.
std::string Digits(std::string_view text) {
  std::string digits;
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9' && digits.size() < kMaxNumberLength) digits.push_back(ch);
  }
  return digits;
}

// Sends a four-number array of left, top, width and height; the page gets sizes, not the right and
// bottom edges that Rect holds.
Json RectJson(const Rect& r) { return Json{r.left, r.top, r.Width(), r.Height()}; }

}  // namespace

// Runs the dialog as a loop: send the whole state to the page, wait for one event, let Handle
// change the state or call the model, and repeat until End has been called. Nothing else in the
// loop redraws, so model changes made during an event show up with the next pass. The model must
// outlive the call, since the dialog keeps a reference to it.
int PageDialogRunner::Run(DialogModel& model) {
  PageDialog dialog(model);
  const int size = page_dialog_size();
  // The size is set before Start so that the model's first OnSize already gets the page's real
  // measurements. If OnInit ends the dialog, the loop is skipped and nothing is shown.
  dialog.Resize(size >> 16, size & 0xFFFF);
  dialog.Start();
  while (!dialog.Ended()) {
    page_show_dialog(dialog.StateJson().c_str());
    char* event = page_next_dialog_event();
    // A null event becomes an empty string, which Handle rejects as invalid JSON; the loop then
    // just shows the state again. The text is copied before the buffer is freed.
    const std::string text = event == nullptr ? std::string() : std::string(event);
    std::free(event);
    dialog.Handle(text);
  }
  page_close_dialog();
  return dialog.Result();
}

// Builds one Control per template entry, in template order, and gives each its first place. The
// model is asked only for its template here; its callbacks wait until Start.
PageDialog::PageDialog(DialogModel& model) : model_(model) {
  const DialogTemplate& page = model.Template();
  // Radio groups as the template defines them: a new group at a kGroupStart radio and after any
  // other control.
  int group = -1;
  bool inRadios = false;
  controls_.reserve(page.controls.size());
  for (const ControlTemplate& ctl : page.controls) {
    if (ctl.cls == ControlClass::kRadio) {
      if (!inRadios || (ctl.style & ctlstyle::kGroupStart) != 0) {
        // The index of a group's first radio serves as the group's number, which makes it unique.
        // With radios at 2 and 3, a label at 4 and a radio at 5, the groups are 2, 2 and 5.
        group = static_cast<int>(controls_.size());
      }
      inRadios = true;
    } else {
      inRadios = false;
    }
    Control c;
    c.ctl = ctl;
    c.text = ctl.text;
    c.group = ctl.cls == ControlClass::kRadio ? group : -1;
    c.enabled = (ctl.style & ctlstyle::kDisabled) == 0;
    c.shown = (ctl.style & ctlstyle::kHidden) == 0;
    // The map stores an index, taken before the push_back below, so it is the position this
    // control is about to get. Controls with a negative id cannot be found by id, and with a
    // repeated id the last one wins.
    if (ctl.id >= 0) byId_.insert_or_assign(ctl.id, controls_.size());
    controls_.push_back(std::move(c));
  }
  Layout();
}

// OnInit runs before started_ is set, so a Resize during it does not call OnSize. The Layout
// afterwards delivers the first OnSize, once the model has filled its controls.
void PageDialog::Start() {
  model_.OnInit(*this);
  started_ = true;
  Layout();
}

void PageDialog::Resize(int width, int height) {
  // A lower limit of 1 keeps an empty or negative page size from producing inverted rectangles.
  width_ = std::clamp(width, 1, 10000);
  height_ = std::clamp(height, 1, 10000);
  Layout();
}

// Recomputes every place from the template, which discards whatever MoveControl set. OnSize
// follows so that the model can move its controls again; it is skipped before Start and after End.
void PageDialog::Layout() {
  for (Control& c : controls_) c.place = Place(Placed(c.ctl), width_, height_);
  if (started_ && !ended_) model_.OnSize(*this, width_, height_);
}

// Text as high as about a third of a label line, and never wider than the page allows.
int PageDialog::FontPixels() const {
  return std::max(8, std::min(width_ * 8 / kPageUnits, height_ * 6 / kPageUnits));
}

// Used both for the bar height sent to the page and for TabDisplayArea, so that the drawn tabs and
// the space left below them agree.
int PageDialog::TabBarHeight() const { return FontPixels() * 2; }

// Returns null for an unknown id, and the public methods turn that into a no-op or a neutral
// result.
PageDialog::Control* PageDialog::Find(int id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &controls_[it->second];
}

const PageDialog::Control* PageDialog::Find(int id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : &controls_[it->second];
}

// Like Find, but also null when the control is of another class, so a list call on a button's id
// has no effect.
PageDialog::Control* PageDialog::Of(int id, ControlClass cls) {
  Control* c = Find(id);
  return c != nullptr && c->ctl.cls == cls ? c : nullptr;
}

const PageDialog::Control* PageDialog::Of(int id, ControlClass cls) const {
  const Control* c = Find(id);
  return c != nullptr && c->ctl.cls == cls ? c : nullptr;
}

// Writes the full state each time, not the changes since the last call. The fields after the
// common ones depend on the class. Texts have to be valid UTF-8, because dump() raises an error on
// anything else by default.
std::string PageDialog::StateJson() const {
  Json controls = Json::array();
  for (const Control& c : controls_) {
    Json j = {{"cls", ClassName(c.ctl.cls)},
              {"id", c.ctl.id},
              {"text", c.text},
              {"place", RectJson(c.place)},
              {"enabled", c.enabled},
              {"shown", c.shown},
              {"default", (c.ctl.style & ctlstyle::kDefault) != 0},
              {"centred", (c.ctl.style & ctlstyle::kCentred) != 0},
              {"focus", c.ctl.id >= 0 && c.ctl.id == focus_}};
    switch (c.ctl.cls) {
      case ControlClass::kCheckBox:
      case ControlClass::kRadio:
        j["checked"] = c.checked;
        break;
      case ControlClass::kEdit:
        j["number"] = (c.ctl.style & ctlstyle::kNumber) != 0;
        break;
      case ControlClass::kSlider:
        j["min"] = c.minimum;
        j["max"] = c.maximum;
        j["pos"] = c.position;
        break;
      case ControlClass::kTab:
        j["tabs"] = c.tabs;
        j["tab"] = c.tab;
        j["bar"] = TabBarHeight();
        break;
      case ControlClass::kList: {
        // Starting from an explicit array matters: an empty list then goes out as [] and not as
        // null, and each two-value push becomes a nested array such as ["Name", 80].
        Json columns = Json::array();
        for (const ListColumn& col : c.columns) columns.push_back({col.text, col.width});
        Json rows = Json::array();
        for (const ListItem& row : c.rows) rows.push_back({row.texts, row.image});
        j["columns"] = columns;
        j["header"] = c.headerClicks;
        j["rows"] = rows;
        j["row"] = c.row;
        j["images"] = c.images;
        break;
      }
      case ControlClass::kTree: {
        Json nodes = Json::array();
        // Nodes go out in insertion order, which puts a parent before its children because
        // InsertTreeItem demands an existing parent.
        for (const int handle : c.order) {
          const Node& n = c.nodes.at(handle);
          // A node can be opened if its item says so or if it already has a child. The flag allows
          // a model to announce children first and insert them when OnTreeExpanded arrives.
          bool parentOfAny = n.item.hasChildren;
          for (const auto& [other, node] : c.nodes) {
            if (node.parent == handle) parentOfAny = true;
          }
          nodes.push_back(
              {{"h", handle},
               {"parent", n.parent},
               {"text", n.item.text},
               {"image", handle == c.selectedNode ? n.item.selectedImage : n.item.image},
               {"open", n.expanded},
               {"more", parentOfAny}});
        }
        j["nodes"] = nodes;
        j["selected"] = c.selectedNode;
        j["images"] = c.images;
        break;
      }
      case ControlClass::kPicture:
        j["picture"] = c.picture;
        // Only the red, green and blue bits are sent; the alpha byte is masked off.
        j["colour"] = c.pictureColour & 0xFFFFFFu;
        break;
      default:
        break;
    }
    controls.push_back(std::move(j));
  }
  const DialogTemplate& page = model_.Template();
  return Json{{"title", page.title.empty() ? std::string(kDefaultTitle) : page.title},
              {"font", FontPixels()},
              {"controls", controls}}
      .dump();
}

// Applies one page event: it checks the event against the current state, updates the control, then
// calls the model, so callbacks already see the new value. Returns false for events that are
// malformed, don't fit the control's class or change nothing where a change is required.
bool PageDialog::Handle(const std::string& text) {
  // With exceptions turned off in the call, a parse error gives a discarded value, which is not an
  // object and fails the next test.
  const Json event = Json::parse(text, nullptr, false);
  if (!event.is_object() || !event.contains("type") || !event["type"].is_string()) return false;
  const std::string type = event["type"];
  const int id = event.value("id", -1);
  if (type == "cancel") {
    model_.OnCommand(*this, dlgid::kCancel);
    // The model hears of the cancel first and may end the dialog with a result of its own. If it
    // doesn't, the dialog ends here anyway, so a cancel event cannot be refused.
    if (!ended_) End(dlgid::kCancel);
    return true;
  }
  // Resize and cancel concern the whole dialog and carry no control id, so they must be handled
  // before the lookup below. A missing width or height keeps its current value.
  if (type == "resize") {
    Resize(event.value("width", width_), event.value("height", height_));
    return true;
  }
  Control* c = Find(id);
  // The page may send an event for a control that has since been disabled or hidden, so the state
  // is tested again here. A missing id arrives as -1 and finds nothing.
  if (c == nullptr || !c->enabled || !c->shown) return false;
  const ControlClass cls = c->ctl.cls;
  if (type == "command" && cls == ControlClass::kButton) {
    model_.OnCommand(*this, id);
  } else if (type == "check" && cls == ControlClass::kCheckBox) {
    // The state is flipped here and the event carries no value of its own, so one event means
    // exactly one toggle.
    c->checked = !c->checked;
    model_.OnCommand(*this, id);
  } else if (type == "radio" && cls == ControlClass::kRadio) {
    SetCheck(id, true);
    model_.OnCommand(*this, id);
  } else if (type == "edit" && cls == ControlClass::kEdit) {
    const std::string value = event.value("text", std::string());
    // Typing and slider moves do not call the model, which reads the values later through GetText
    // and GetSlider. In a number field "12a" is stored as "12", and the next StateJson sends that
    // back to the page.
    c->text = (c->ctl.style & ctlstyle::kNumber) != 0 ? Digits(value) : value;
  } else if (type == "slider" && cls == ControlClass::kSlider) {
    c->position = std::clamp(event.value("value", c->position), c->minimum, c->maximum);
  } else if (type == "tab" && cls == ControlClass::kTab) {
    const int page = event.value("page", -1);
    if (page < 0 || page >= static_cast<int>(c->tabs.size()) || page == c->tab) return false;
    c->tab = page;
    model_.OnTabChanged(*this, id, page);
  } else if ((type == "select" || type == "double") && cls == ControlClass::kList) {
    const int index = event.value("index", -1);
    if (index < 0 || index >= static_cast<int>(c->rows.size())) return false;
    // Selecting the row that is already selected does not notify the model, but a double tap on it
    // still goes through.
    if (c->row != index) {
      c->row = index;
      model_.OnSelectionChanged(*this, id);
    }
    // OnSelectionChanged may have ended the dialog, and a finished dialog must not get the double
    // tap as well.
    if (type == "double" && !ended_) model_.OnDoubleTap(*this, id, index);
  } else if (type == "header" && cls == ControlClass::kList) {
    const int column = event.value("column", -1);
    if (!c->headerClicks || column < 0 || column >= static_cast<int>(c->columns.size())) {
      return false;
    }
    model_.OnHeaderClicked(*this, id, column);
  } else if (type == "treeselect" && cls == ControlClass::kTree) {
    const int item = event.value("item", 0);
    if (c->nodes.count(item) == 0 || item == c->selectedNode) return false;
    c->selectedNode = item;
    model_.OnSelectionChanged(*this, id);
  } else if (type == "expand" && cls == ControlClass::kTree) {
    const int item = event.value("item", 0);
    const bool open = event.value("open", false);
    auto node = c->nodes.find(item);
    // An event that repeats the current state is ignored, so OnTreeExpanded is called only for
    // real changes.
    if (node == c->nodes.end() || node->second.expanded == open) return false;
    node->second.expanded = open;
    model_.OnTreeExpanded(*this, id, item, open);
  } else {
    return false;
  }
  return true;
}

// Changes the state without calling OnCommand, so a model can use it inside its own callbacks
// without re-entering itself.
void PageDialog::SetCheck(int id, bool on) {
  Control* c = Find(id);
  if (c == nullptr || (c->ctl.cls != ControlClass::kCheckBox && c->ctl.cls != ControlClass::kRadio))
    return;
  if (on && c->ctl.cls == ControlClass::kRadio) {
    for (Control& other : controls_) {
      // Other classes carry group -1 and radios an index of 0 or more, so this clears only radios
      // of the same group. The chosen radio is cleared too and set again below.
      if (other.group == c->group) other.checked = false;
    }
  }
  c->checked = on;
}

bool PageDialog::IsChecked(int id) const {
  const Control* c = Find(id);
  return c != nullptr && c->checked;
}

void PageDialog::SetText(int id, std::string_view text) {
  if (Control* c = Find(id)) c->text = std::string(text);
}

std::string PageDialog::GetText(int id) const {
  const Control* c = Find(id);
  return c == nullptr ? std::string() : c->text;
}

void PageDialog::Enable(int id, bool on) {
  if (Control* c = Find(id)) c->enabled = on;
}

bool PageDialog::IsEnabled(int id) const {
  const Control* c = Find(id);
  return c != nullptr && c->enabled;
}

void PageDialog::Show(int id, bool on) {
  if (Control* c = Find(id)) c->shown = on;
}

bool PageDialog::IsShown(int id) const {
  const Control* c = Find(id);
  return c != nullptr && c->shown;
}

void PageDialog::SetSlider(int id, int minimum, int maximum, int position) {
  Control* c = Of(id, ControlClass::kSlider);
  if (c == nullptr) return;
  c->minimum = minimum;
  // The maximum is raised to the minimum first, since std::clamp needs ordered bounds. SetSlider
  // with 10, 5 and 20 yields the range 10 to 10 and position 10.
  c->maximum = std::max(minimum, maximum);
  c->position = std::clamp(position, c->minimum, c->maximum);
}

int PageDialog::GetSlider(int id) const {
  const Control* c = Of(id, ControlClass::kSlider);
  return c == nullptr ? 0 : c->position;
}

void PageDialog::AddTab(int id, std::string_view text) {
  if (Control* c = Of(id, ControlClass::kTab)) c->tabs.emplace_back(text);
}

void PageDialog::SelectTab(int id, int page) {
  Control* c = Of(id, ControlClass::kTab);
  // A page out of range leaves the current tab as it is. OnTabChanged is not called; it comes only
  // from the player's own tab events.
  if (c != nullptr && page >= 0 && page < static_cast<int>(c->tabs.size())) c->tab = page;
}

int PageDialog::SelectedTab(int id) const {
  const Control* c = Of(id, ControlClass::kTab);
  return c == nullptr ? 0 : c->tab;
}

void PageDialog::FocusAndSelect(int id) {
  // Only records the id; the next StateJson marks that control as focused. An unknown id leaves
  // the earlier focus in place.
  if (Find(id) != nullptr) focus_ = id;
}

Rect PageDialog::ControlRect(int id) const {
  const Control* c = Find(id);
  return c == nullptr ? Rect{} : c->place;
}

void PageDialog::MoveControl(int id, const Rect& place) {
  // The place lasts until the next Layout, so a model that moves controls has to do it again in
  // OnSize.
  if (Control* c = Find(id)) c->place = place;
}

Rect PageDialog::TabDisplayArea(int id) const {
  const Control* c = Find(id);
  if (c == nullptr) return {};
  Rect area = c->place;
  // The top moves down by the tab bar but never past the bottom edge: with top 100, bottom 110 and
  // a bar of 16 the area is empty at 110, not of negative height.
  if (c->ctl.cls == ControlClass::kTab) area.top = std::min(area.bottom, area.top + TabBarHeight());
  return area;
}

void PageDialog::SetImageList(int id, const Bitmap& strip, int imageWidth, Colour key) {
  Control* c = Find(id);
  if (c == nullptr || imageWidth <= 0 || strip.IsNull()) return;
  // The page gets a pointer to the first row and no stride, so the strip's rows have to lie one
  // after another in memory. The returned number is what StateJson sends as "images".
  c->images = page_register_images(strip.Row(0), strip.Width(), strip.Height(), imageWidth, key);
}

void PageDialog::SetListColumns(int id, const std::vector<ListColumn>& columns, bool headerClicks) {
  Control* c = Of(id, ControlClass::kList);
  if (c == nullptr) return;
  c->columns = columns;
  c->headerClicks = headerClicks;
}

int PageDialog::InsertListItem(int id, int index, const ListItem& item) {
  Control* c = Of(id, ControlClass::kList);
  if (c == nullptr) return -1;
  const int count = static_cast<int>(c->rows.size());
  // An index outside the list appends the item, so -1 can be used for the end. The return value is
  // the position actually used.
  if (index < 0 || index > count) index = count;
  c->rows.insert(c->rows.begin() + index, item);
  // Keeps the selection on the same item: with row 3 selected, an insert at 1 or at 3 moves it to
  // 4, while one at 4 leaves it. No selection (-1) stays as it is.
  if (c->row >= index) ++c->row;
  return index;
}

void PageDialog::DeleteListItem(int id, int index) {
  Control* c = Of(id, ControlClass::kList);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->rows.size())) return;
  c->rows.erase(c->rows.begin() + index);
  // Deleting the selected row clears the selection; deleting an earlier one shifts it, so row 3
  // becomes 2 after row 1 is removed. The model is not notified in either case.
  if (c->row == index) {
    c->row = -1;
  } else if (c->row > index) {
    --c->row;
  }
}

int PageDialog::ListItemCount(int id) const {
  const Control* c = Of(id, ControlClass::kList);
  return c == nullptr ? 0 : static_cast<int>(c->rows.size());
}

std::int64_t PageDialog::ListItemData(int id, int index) const {
  const Control* c = Of(id, ControlClass::kList);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->rows.size())) return 0;
  return c->rows[static_cast<std::size_t>(index)].data;
}

std::string PageDialog::ListItemText(int id, int index, int column) const {
  const Control* c = Of(id, ControlClass::kList);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->rows.size())) return {};
  const ListItem& row = c->rows[static_cast<std::size_t>(index)];
  if (column < 0 || column >= static_cast<int>(row.texts.size())) return {};
  return row.texts[static_cast<std::size_t>(column)];
}

void PageDialog::SelectListItem(int id, int index) {
  Control* c = Of(id, ControlClass::kList);
  if (c == nullptr) return;
  // An index out of range clears the selection, unlike SelectTab, which ignores it.
  c->row = index >= 0 && index < static_cast<int>(c->rows.size()) ? index : -1;
}

int PageDialog::SelectedListItem(int id) const {
  const Control* c = Of(id, ControlClass::kList);
  return c == nullptr ? -1 : c->row;
}

// Orders rows by their data values alone; before must be a strict ordering, false for equal
// values. Rows with equal data keep their relative order.
void PageDialog::SortList(int id, const std::function<bool(std::int64_t, std::int64_t)>& before) {
  Control* c = Of(id, ControlClass::kList);
  if (c == nullptr) return;
  // The selection stays with its row: sort the rows with their places.
  std::vector<std::pair<ListItem, bool>> rows;
  for (std::size_t i = 0; i < c->rows.size(); ++i) {
    rows.emplace_back(c->rows[i], static_cast<int>(i) == c->row);
  }
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    return before(a.first.data, b.first.data);
  });
  // The flag stored with each row finds the selection again. Data 3, 1, 2 with row 0 selected
  // becomes 1, 2, 3 with row 2 selected.
  c->row = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    c->rows[i] = rows[i].first;
    if (rows[i].second) c->row = static_cast<int>(i);
  }
}

int PageDialog::InsertTreeItem(int id, int parent, const TreeItem& item) {
  Control* c = Of(id, ControlClass::kTree);
  // Parent 0 stands for the top level, and 0 is also the result for failure. Since a parent must
  // exist before its child, parent links cannot form a loop.
  if (c == nullptr || (parent != 0 && c->nodes.count(parent) == 0)) return 0;
  const int handle = ++c->lastHandle;
  c->nodes.emplace(handle, Node{item, parent, false});
  c->order.push_back(handle);
  return handle;
}

std::int64_t PageDialog::TreeItemData(int id, int item) const {
  const Control* c = Of(id, ControlClass::kTree);
  if (c == nullptr) return 0;
  auto it = c->nodes.find(item);
  return it == c->nodes.end() ? 0 : it->second.item.data;
}

void PageDialog::SetTreeItemImage(int id, int item, int image, int selectedImage) {
  Control* c = Of(id, ControlClass::kTree);
  if (c == nullptr) return;
  auto it = c->nodes.find(item);
  if (it == c->nodes.end()) return;
  it->second.item.image = image;
  it->second.item.selectedImage = selectedImage;
}

void PageDialog::ExpandTreeItem(int id, int item, bool expand) {
  Control* c = Of(id, ControlClass::kTree);
  if (c == nullptr) return;
  auto it = c->nodes.find(item);
  if (it != c->nodes.end()) it->second.expanded = expand;
}

bool PageDialog::IsTreeItemExpanded(int id, int item) const {
  const Control* c = Of(id, ControlClass::kTree);
  if (c == nullptr) return false;
  auto it = c->nodes.find(item);
  return it != c->nodes.end() && it->second.expanded;
}

void PageDialog::SelectTreeItem(int id, int item) {
  Control* c = Of(id, ControlClass::kTree);
  if (c == nullptr) return;
  if (item == 0 || c->nodes.count(item) == 0) {
    c->selectedNode = 0;
    return;
  }
  c->selectedNode = item;
  // A selected item is made visible.
  for (int up = c->nodes.at(item).parent; up != 0; up = c->nodes.at(up).parent) {
    c->nodes.at(up).expanded = true;
  }
}

int PageDialog::SelectedTreeItem(int id) const {
  const Control* c = Of(id, ControlClass::kTree);
  return c == nullptr ? 0 : c->selectedNode;
}

void PageDialog::SetPicture(int id, const Bitmap* picture) {
  Control* c = Of(id, ControlClass::kPicture);
  if (c == nullptr) return;
  // A null or empty picture is stored as -1, which replaces any earlier one.
  c->picture = picture == nullptr || picture->IsNull()
                   ? -1
                   : page_register_picture(picture->Row(0), picture->Width(), picture->Height());
}

void PageDialog::SetPictureTextColour(int id, Colour colour) {
  if (Control* c = Of(id, ControlClass::kPicture)) c->pictureColour = colour;
}

bool PageDialog::ChooseColour(Colour& colour, CustomColours&) {
  // The alpha byte is removed before the conversion because an opaque colour would otherwise be
  // negative as an int. On the way back full alpha is added, and when nothing was chosen the
  // caller's colour is left untouched.
  const int chosen = page_choose_colour(static_cast<int>(colour & 0xFFFFFFu));
  if (chosen < 0) return false;
  colour = 0xFF000000u | static_cast<Colour>(chosen & 0xFFFFFF);
  return true;
}

void PageDialog::End(int result) {
  // The first result stands; later calls are ignored. Ending only sets the state, and Run closes
  // the page's dialog once the current event has been handled.
  if (ended_) return;
  ended_ = true;
  result_ = result;
}

}  // namespace solvenna::web
