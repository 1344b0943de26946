// The select-game dialog: its pages, sorting, favourites and layout.
#include "catalogue/select_game_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "catalogue/game_lists.h"
#include "model/card_art.h"

namespace solvenna {

namespace {

// The page controls in the order of the tabs.
constexpr std::array kPageControls = {selectid::kAllList, selectid::kTree, selectid::kFavoritesList,
                                      selectid::kRecentList};
// Left to right, as OnSize places them. kButtonCount must match the number of entries, because the
// button width is derived from it.
constexpr std::array kButtons = {selectid::kPlay, selectid::kFavorite, selectid::kRemove,
                                 selectid::kRules, selectid::kClose};
constexpr int kSkillsWidth = 60;   // at display scale 1
constexpr int kPercentWidth = 30;  // at display scale 1

// The tree is left out: its items are read and filled through different dialog calls.
bool IsList(int id) {
  return id == selectid::kAllList || id == selectid::kFavoritesList || id == selectid::kRecentList;
}

bool ByName(GameId a, GameId b) { return GetGameName(a) < GetGameName(b); }

}  // namespace

// The order of the texts must match SelectColumn and the columns set in OnInit. The cast drops any
// fraction of the rating, while Order compares the ratings themselves, so rows showing the same
// number may still be ranked.
std::vector<std::string> GameRowTexts(GameId id) {
  return {std::string(GetGameName(id)), std::string(GetCategoryName(GetGameCategory(id))),
          std::to_string(static_cast<int>(GetPercentRating(id)))};
}

SelectGameDialog::SelectGameDialog(Registry* registry, GameId current, const Bitmap* imageList,
                                   std::function<void(GameId)> showRules)
    : registry_(registry),
      current_(current),
      imageList_(imageList),
      showRules_(std::move(showRules)) {}

const DialogTemplate& SelectGameDialog::Template() const {
  constexpr int kHidden = ctlstyle::kHidden;
  // Built once and returned by reference. The four pages share one rectangle and start hidden;
  // ShowPage reveals one of them.
  static const DialogTemplate kTemplate{
      kResourceId,
      "Select Patience",
      {
          {ControlClass::kTab, selectid::kTabs, "", 0, 0, 160, 144},
          {ControlClass::kList, selectid::kAllList, "", 2, 14, 156, 128, kHidden},
          {ControlClass::kTree, selectid::kTree, "", 2, 14, 156, 128, kHidden},
          {ControlClass::kList, selectid::kFavoritesList, "", 2, 14, 156, 128, kHidden},
          {ControlClass::kList, selectid::kRecentList, "", 2, 14, 156, 128, kHidden},
          {ControlClass::kButton, selectid::kPlay, "Play", 2, 146, 29, 12, ctlstyle::kDefault},
          {ControlClass::kButton, selectid::kFavorite, "Favorite", 33, 146, 29, 12},
          {ControlClass::kButton, selectid::kRemove, "Remove", 64, 146, 29, 12},
          {ControlClass::kButton, selectid::kRules, "Rules", 95, 146, 29, 12},
          {ControlClass::kButton, selectid::kClose, "Close", 126, 146, 29, 12},
      }};
  return kTemplate;
}

void SelectGameDialog::OnInit(Dialog& dialog) {
  // This comes before the recent list is read below, so the game on the table appears at its top.
  AddRecentGame(registry_, current_);

  // The tab index doubles as the SelectPage value and as the index into kPageControls, so all
  // three must keep the same order.
  for (const char* page : {"All", "Tree", "Favorites", "Recent"}) {
    dialog.AddTab(selectid::kTabs, page);
  }
  const std::vector<ListColumn> columns = {
      {"Patience", ListColumn::kRestOfWidth},
      {"Skills", kSkillsWidth * displayScale},
      {"%", kPercentWidth * displayScale},
  };
  for (int control : kPageControls) {
    if (imageList_ != nullptr && !imageList_->IsNull()) {
      dialog.SetImageList(control, *imageList_, listimage::kWidth, listimage::kKey);
    }
    if (IsList(control)) {
      // The flag is false only for the recent list, the one whose order OnHeaderClicked leaves
      // alone.
      dialog.SetListColumns(control, columns, control != selectid::kRecentList);
    }
  }

  std::vector<GameId> all;
  for (GameId id = kFirstGameId; id <= kLastGameId; ++id) all.push_back(id);
  // Sorting by name matches the initial value of allOrder_, kColumnPatience.
  std::stable_sort(all.begin(), all.end(), ByName);
  FillList(dialog, selectid::kAllList, all);

  std::vector<GameId> favorites = ReadFavorites(registry_);
  // The store keeps favourites in the order they were added, but the page starts sorted by name.
  // SortedPlace depends on this: it inserts by favoritesOrder_, which also starts at
  // kColumnPatience.
  std::stable_sort(favorites.begin(), favorites.end(), ByName);
  FillList(dialog, selectid::kFavoritesList, favorites);

  std::vector<GameId> recent;
  for (int i = 0; i < kRecentGameCount; ++i) {
    const GameId id = GetRecentGame(registry_, i);
    if (id == kNoGame) break;
    recent.push_back(id);
  }
  FillList(dialog, selectid::kRecentList, recent);

  FillTree(dialog);

  page_ = ReadLastTab(registry_);
  dialog.SelectTab(selectid::kTabs, page_);
  // This comes last because it sets the buttons from the selection that filling the pages has
  // made.
  ShowPage(dialog, page_);
}

void SelectGameDialog::FillList(Dialog& dialog, int list, const std::vector<GameId>& games) const {
  int selected = -1;
  for (GameId id : games) {
    const int row =
        dialog.InsertListItem(list, -1, ListItem{GameRowTexts(id), listimage::kGame, id});
    // The same game can occur twice among the recent games, since AddRecentGame leaves an older
    // entry in place. The test on `selected` keeps the first row, the latest play.
    if (id == current_ && selected < 0) selected = row;
  }
  if (selected >= 0) dialog.SelectListItem(list, selected);
}

void SelectGameDialog::FillTree(Dialog& dialog) const {
  // Groups and their members are shown sorted by text, whatever the order of the group table.
  std::vector<int> groups;
  int currentGroup = 0;  // the last group holding the current game gets the caret
  // Group numbers start at 1, and empty groups get no entry in the tree.
  for (int group = 1; group <= kGroupCount; ++group) {
    if (GetGroupSize(group) == 0) continue;
    groups.push_back(group);
    for (int i = 0; i < GetGroupSize(group); ++i) {
      // Later groups overwrite earlier ones, by group number and not by shown order: a game in
      // groups 2 and 5 gets the caret in 5, even if 5 sorts first by name.
      if (GetGroupMember(group, i) == current_) currentGroup = group;
    }
  }
  std::stable_sort(groups.begin(), groups.end(), [](int a, int b) {
    return std::string_view(GetGroupName(a)) < std::string_view(GetGroupName(b));
  });

  int caret = 0;
  int caretGroup = 0;
  for (int group : groups) {
    const int root = dialog.InsertTreeItem(
        selectid::kTree, 0,
        TreeItem{GetGroupName(group), listimage::kGroup, listimage::kGroup, kGroupData, true});
    std::vector<GameId> members;
    for (int i = 0; i < GetGroupSize(group); ++i) members.push_back(GetGroupMember(group, i));
    std::stable_sort(members.begin(), members.end(), ByName);
    for (GameId id : members) {
      const int child = dialog.InsertTreeItem(
          selectid::kTree, root,
          TreeItem{std::string(GetGameName(id)), listimage::kGame, listimage::kGame, id, false});
      // A game may belong to several groups, so the group is compared too and only one of its
      // entries takes the caret. An item handle of 0 stands for none.
      if (id == current_ && group == currentGroup) {
        caret = child;
        caretGroup = root;
      }
    }
  }
  if (caret != 0) {
    // Showing the caret opens its group, which then shows the open picture.
    dialog.SelectTreeItem(selectid::kTree, caret);
    dialog.ExpandTreeItem(selectid::kTree, caretGroup, true);
    dialog.SetTreeItemImage(selectid::kTree, caretGroup, listimage::kOpenGroup,
                            listimage::kOpenGroup);
  }
}

void SelectGameDialog::ShowPage(Dialog& dialog, int page) {
  // Must be set before UpdateButtons, which asks SelectedGame, and that reads the selection of
  // page_.
  page_ = page;
  for (int i = 0; i < static_cast<int>(kPageControls.size()); ++i) {
    dialog.Show(kPageControls[static_cast<std::size_t>(i)], i == page);
  }
  UpdateButtons(dialog);
}

// Reads the selection of the visible page only. No selection counts as 0, and a group in the tree
// carries kGroupData, -1; neither is a catalogue id, so both come out as kNoGame and callers need
// a single test.
GameId SelectGameDialog::SelectedGame(const Dialog& dialog) const {
  std::int64_t data = 0;
  if (page_ == kPageTree) {
    const int item = dialog.SelectedTreeItem(selectid::kTree);
    data = item == 0 ? 0 : dialog.TreeItemData(selectid::kTree, item);
  } else {
    const int list = kPageControls[static_cast<std::size_t>(page_)];
    const int row = dialog.SelectedListItem(list);
    data = row < 0 ? 0 : dialog.ListItemData(list, row);
  }
  const auto id = static_cast<GameId>(data);
  return IsValidGameId(id) ? id : kNoGame;
}

// Must be called after each change of page or selection. Favorite and Remove exclude each other:
// Remove works on the favourites page, Favorite on the other three.
void SelectGameDialog::UpdateButtons(Dialog& dialog) const {
  const bool game = SelectedGame(dialog) != kNoGame;
  dialog.Enable(selectid::kPlay, game);
  dialog.Enable(selectid::kRules, game);
  dialog.Enable(selectid::kFavorite, game && page_ != kPageFavorites);
  dialog.Enable(selectid::kRemove, game && page_ == kPageFavorites);
}

void SelectGameDialog::OnTabChanged(Dialog& dialog, int id, int page) {
  // The range test also protects SelectedGame, which indexes kPageControls with page_ unchecked.
  if (id != selectid::kTabs || page < 0 || page >= static_cast<int>(kPageControls.size())) return;
  ShowPage(dialog, page);
}

void SelectGameDialog::OnCommand(Dialog& dialog, int id) {
  switch (id) {
    case selectid::kPlay:
      Play(dialog);
      break;
    case selectid::kFavorite:
      AddSelectedToFavorites(dialog);
      break;
    case selectid::kRemove:
      RemoveSelectedFavorite(dialog);
      break;
    case selectid::kRules:
      if (const GameId game = SelectedGame(dialog); game != kNoGame && showRules_) {
        showRules_(game);
      }
      break;
    case selectid::kClose:
    // OK and Close take the same path: the page is remembered and chosen_ stays kNoGame. A choice
    // is made only through Play.
    case dlgid::kOk:
      WriteLastTab(registry_, page_);
      dialog.End(id);
      break;
    default:
      break;
  }
}

void SelectGameDialog::Play(Dialog& dialog) {
  const GameId game = SelectedGame(dialog);
  // With no game selected, such as a group in the tree, the dialog stays open.
  if (game == kNoGame) return;
  chosen_ = game;
  WriteLastTab(registry_, page_);
  dialog.End(dlgid::kOk);
}

void SelectGameDialog::AddSelectedToFavorites(Dialog& dialog) {
  const GameId game = SelectedGame(dialog);
  // The store is written first, and the row is added only if that worked. AddFavorite refuses a
  // game that is already listed, so the page gets no second row for it.
  if (game == kNoGame || page_ == kPageFavorites || !AddFavorite(registry_, game)) return;
  const int list = selectid::kFavoritesList;
  dialog.InsertListItem(list, SortedPlace(dialog, list, game),
                        ListItem{GameRowTexts(game), listimage::kGame, game});
}

void SelectGameDialog::RemoveSelectedFavorite(Dialog& dialog) {
  const GameId game = SelectedGame(dialog);
  if (game == kNoGame || page_ != kPageFavorites || !RemoveFavorite(registry_, game)) return;
  const int list = selectid::kFavoritesList;
  // Runs backwards because deleting a row shifts the ones after it; going forwards would skip the
  // row that moves up.
  for (int row = dialog.ListItemCount(list) - 1; row >= 0; --row) {
    if (dialog.ListItemData(list, row) == game) dialog.DeleteListItem(list, row);
  }
  // The removed row was the selected one, so the buttons have to follow the new selection.
  UpdateButtons(dialog);
}

// Gives a strict "goes before" test on the item data of two rows, which are game ids. SortList and
// SortedPlace share it, so sorting and inserting agree. An unknown column falls back to the name.
std::function<bool(std::int64_t, std::int64_t)> SelectGameDialog::Order(int column) const {
  switch (column) {
    case kColumnSkills:
      return [](std::int64_t a, std::int64_t b) {
        // Compares the category values, not the names shown in the column.
        return GetGameCategory(static_cast<GameId>(a)) < GetGameCategory(static_cast<GameId>(b));
      };
    case kColumnPercent:  // highest first
      return [](std::int64_t a, std::int64_t b) {
        return GetPercentRating(static_cast<GameId>(a)) > GetPercentRating(static_cast<GameId>(b));
      };
    default:
      return [](std::int64_t a, std::int64_t b) {
        return ByName(static_cast<GameId>(a), static_cast<GameId>(b));
      };
  }
}

// Finds the first row the new game goes strictly before, so it lands behind its equals. With
// ratings 90, 70, 70, 50 and a new 70, rows 0 to 2 fail the test and row 3 is returned. An empty
// list gives 0. The result is right only while the list is sorted by the remembered column.
int SelectGameDialog::SortedPlace(const Dialog& dialog, int list, GameId id) const {
  const auto before = Order(list == selectid::kAllList ? allOrder_ : favoritesOrder_);
  const int count = dialog.ListItemCount(list);
  for (int row = 0; row < count; ++row) {
    if (before(id, dialog.ListItemData(list, row))) return row;
  }
  return count;
}

// Records the column before sorting, because SortedPlace needs it for favourites added later.
// Clicking the same header again sorts the same way and does not reverse the order.
void SelectGameDialog::OnHeaderClicked(Dialog& dialog, int id, int column) {
  if (column < kColumnPatience || column > kColumnPercent) return;
  if (id == selectid::kAllList) {
    allOrder_ = column;
  } else if (id == selectid::kFavoritesList) {
    favoritesOrder_ = column;
  } else {
    return;  // the recent games keep the order they were played in
  }
  dialog.SortList(id, Order(column));
}

void SelectGameDialog::OnSelectionChanged(Dialog& dialog, int) { UpdateButtons(dialog); }

void SelectGameDialog::OnDoubleTap(Dialog& dialog, int id, int) {
  // In the tree a double tap starts nothing; there the Play button is needed.
  if (IsList(id)) Play(dialog);
}

void SelectGameDialog::OnTreeExpanded(Dialog& dialog, int id, int item, bool expanded) {
  // Only groups change their picture; the items of games carry their id as data and are skipped.
  if (id != selectid::kTree || dialog.TreeItemData(id, item) != kGroupData) return;
  const int image = expanded ? listimage::kOpenGroup : listimage::kGroup;
  dialog.SetTreeItemImage(id, item, image, image);
}

void SelectGameDialog::OnSize(Dialog& dialog, int width, int height) {
  const int buttonHeight = dialog.ControlRect(selectid::kPlay).Height();
  // The 12 pixels are the six margins of 2 beside and between five buttons. A width of 240 gives
  // (240 - 12) / 5 = 45, so the buttons start at 2, 49, 96, 143 and 190; the division's remainder
  // stays free at the right.
  const int buttonWidth = (width - 12) / kButtonCount;
  const int top = height - kMargin - buttonHeight;
  int x = kMargin;
  for (int button : kButtons) {
    dialog.MoveControl(button, Rect{x, top, x + buttonWidth, top + buttonHeight});
    x += buttonWidth + kMargin;
  }
  // The limit at 0 keeps the height from going negative in a window lower than the button row.
  dialog.MoveControl(selectid::kTabs, Rect{0, 0, width, std::max(0, top - kMargin)});
  // Asked for only after the tab control has moved, since its display area follows from its new
  // size. The limit on the next line keeps the top from passing the bottom when there is little
  // height.
  Rect pages = dialog.TabDisplayArea(selectid::kTabs);
  pages.top = std::min(pages.bottom, pages.top + kMargin);
  // Hidden pages are moved too, so ShowPage can switch without a new layout.
  for (int control : kPageControls) dialog.MoveControl(control, pages);
}

// Returning `current` when nothing was chosen lets a caller treat that as no change, as
// GameSession::Command does with the id it gets from its dialog.
GameId ShowSelectGameDialog(DialogRunner& runner, Registry* registry, GameId current,
                            const Bitmap* imageList, std::function<void(GameId)> showRules) {
  SelectGameDialog model(registry, current, imageList, std::move(showRules));
  runner.Run(model);
  return model.Chosen() != kNoGame ? model.Chosen() : current;
}

}  // namespace solvenna
