// Tests of the select-game dialog played through the fake dialog: pages, sorting, favourites,
// the tree, the buttons and the layout.
#include "catalogue/select_game_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/game_lists.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "records/settings.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

using solvenna::testing::FakeDialog;
using solvenna::testing::FakeDialogRunner;

// In the order of the page numbers, so an index into this array is also the number of the page
// that shows the control.
constexpr std::array kPages = {selectid::kAllList, selectid::kTree, selectid::kFavoritesList,
                               selectid::kRecentList};

// Rows carry their game as a 64-bit value, so expected ids are widened to compare with RowData
// directly.
std::vector<std::int64_t> Ids(std::initializer_list<GameId> ids) {
  return std::vector<std::int64_t>(ids.begin(), ids.end());
}

// Writes the entries straight into the store, the first one as the most recent, without the rules
// that AddRecentGame applies.
void StoreRecent(Registry& registry, std::initializer_list<GameId> ids) {
  int i = 0;
  for (GameId id : ids) {
    WriteDword(&registry, "Game", "Recent" + std::to_string(i++), static_cast<std::uint32_t>(id));
  }
}

// Looks at twenty places and does not stop at a gap, unlike ReadFavorites, so a value left behind
// after a removal is found as well.
std::vector<GameId> StoredFavorites(const Registry& registry) {
  std::vector<GameId> ids;
  for (int i = 0; i < 20; ++i) {
    const auto v = ReadDword(&registry, "Game", "Favorite" + std::to_string(i));
    if (v) ids.push_back(static_cast<GameId>(*v));
  }
  return ids;
}

// A dialog opened over `current` on a store of its own.
struct Open {
  // Builds the model but not yet the dialog, so a test can fill the registry first and the pages
  // are then read from it. The rules callback holds `this`, so an Open must stay where it was
  // made.
  explicit Open(GameId current, Size page = {480, 640})
      : model(&registry, current, &imageList, [this](GameId id) { rules.push_back(id); }),
        page_(page) {}
  // The first call opens the dialog, and later calls give the same one back. What a test stores
  // after the first call is too late for the opening.
  FakeDialog& Dialog() {
    if (!dialog) dialog.emplace(model, page_);
    return *dialog;
  }

  // The model is given the addresses of the registry and the picture strip, and the dialog refers
  // to the model. Declared in this order, each is destroyed before what it uses.
  Registry registry;
  Bitmap imageList{48, 16};
  std::vector<GameId> rules;
  SelectGameDialog model;
  Size page_;
  std::optional<FakeDialog> dialog;
};

TEST(SelectGameDialogTest, OpeningFillsThePagesAndAddsTheCurrentGameToTheRecentOnes) {
  Open o(gameid::kKlondike);
  // Klondike already stands second here. Opening over it still puts it in front, since only a game
  // that is already first is not added again: the four rows below are Klondike, Spider, Klondike,
  // Freecell.
  StoreRecent(o.registry, {gameid::kSpider, gameid::kKlondike, gameid::kFreecell});
  FakeDialog& d = o.Dialog();

  EXPECT_EQ(d.Tabs(selectid::kTabs),
            (std::vector<std::string>{"All", "Tree", "Favorites", "Recent"}));
  // Duplicates stay in the recent games, in the order they were played.
  EXPECT_EQ(d.RowData(selectid::kRecentList),
            Ids({gameid::kKlondike, gameid::kSpider, gameid::kKlondike, gameid::kFreecell}));
  // The new entry is in the store as well as in the list: Freecell has moved from index 2 to 3.
  EXPECT_EQ(GetRecentGame(&o.registry, 3), gameid::kFreecell);
  EXPECT_EQ(d.SelectedListItem(selectid::kRecentList), 0);

  // "All": every game once, by name, the current one selected.
  const std::vector<std::int64_t> all = d.RowData(selectid::kAllList);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kGameCount));
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](std::int64_t a, std::int64_t b) {
    return GetGameName(static_cast<GameId>(a)) < GetGameName(static_cast<GameId>(b));
  }));
  // The selected row is found by the game it carries, because its position depends on the sorting.
  EXPECT_EQ(d.ListItemData(selectid::kAllList, d.SelectedListItem(selectid::kAllList)),
            gameid::kKlondike);
  const int tam = d.RowOf(selectid::kAllList, gameid::kTamOShanter);
  EXPECT_EQ(d.Row(selectid::kAllList, tam).texts,
            (std::vector<std::string>{"Tam O'Shanter", "Luck", "0"}));
  EXPECT_EQ(d.Row(selectid::kAllList, tam).image, listimage::kGame);

  // The columns, at display scale 2; only "Recent" ignores its header.
  const std::vector<ListColumn> columns = d.Columns(selectid::kAllList);
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[0].text, "Patience");
  EXPECT_EQ(columns[0].width, ListColumn::kRestOfWidth);
  EXPECT_EQ(columns[1].text, "Skills");
  EXPECT_EQ(columns[1].width, 60 * displayScale);
  EXPECT_EQ(columns[2].text, "%");
  EXPECT_EQ(columns[2].width, 30 * displayScale);
  // A false result means that the header takes no clicks, which keeps the recent games in the
  // order of play.
  EXPECT_FALSE(d.ClickHeader(selectid::kRecentList, kColumnPercent));
  EXPECT_EQ(d.ImageListOf(selectid::kTree), std::make_pair(48, listimage::kWidth));

  // The stored page 0: only the "All" list is shown, and a game is selected.
  for (int page : kPages) EXPECT_EQ(d.IsShown(page), page == selectid::kAllList) << page;
  EXPECT_TRUE(d.IsEnabled(selectid::kPlay));
  EXPECT_TRUE(d.IsEnabled(selectid::kFavorite));
  // Remove works on the favourites page only, so it is off here although a game is selected.
  EXPECT_FALSE(d.IsEnabled(selectid::kRemove));
  EXPECT_TRUE(d.IsEnabled(selectid::kRules));
}

TEST(SelectGameDialogTest, TheTreeHoldsTheGroupsAndTheirGamesSortedByText) {
  Open o(gameid::kMinerva);  // stands in the groups Canfield and Klondike
  FakeDialog& d = o.Dialog();
  // Item 0 stands for the tree itself, so its children are the groups at the top level.
  const std::vector<int> roots = d.TreeChildren(selectid::kTree, 0);
  ASSERT_EQ(roots.size(), static_cast<std::size_t>(kGroupCount));
  std::vector<std::string> names;
  for (int root : roots) {
    const TreeItem& group = d.TreeNode(selectid::kTree, root);
    // Groups carry a marker in place of a game id; this is how a selected group can be told from a
    // game.
    EXPECT_EQ(group.data, SelectGameDialog::kGroupData);
    EXPECT_TRUE(group.hasChildren);
    names.push_back(group.text);
    std::vector<std::string> members;
    for (int child : d.TreeChildren(selectid::kTree, root)) {
      members.push_back(d.TreeNode(selectid::kTree, child).text);
      EXPECT_EQ(d.TreeNode(selectid::kTree, child).image, listimage::kGame);
    }
    EXPECT_TRUE(std::is_sorted(members.begin(), members.end())) << group.text;
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.front(), "Alhambra");
  EXPECT_NE(std::find(names.begin(), names.end(), "Dumfries"), names.end());
  // `names` was filled in the order of `roots`, so the index of a name is also the index of its
  // tree item.
  const int dumfries = roots[static_cast<std::size_t>(
      std::find(names.begin(), names.end(), "Dumfries") - names.begin())];
  EXPECT_EQ(d.TreeChildren(selectid::kTree, dumfries).size(), 2u);

  // The caret is on the current game in one group, which is open and shows the open picture;
  // the other groups stay closed.
  const int caret = d.SelectedTreeItem(selectid::kTree);
  ASSERT_NE(caret, 0);
  EXPECT_EQ(d.TreeItemData(selectid::kTree, caret), gameid::kMinerva);
  int open = 0;
  // Minerva stands in two groups, so counting the open ones shows that only the group holding the
  // caret was opened and not every group with the game in it.
  for (int root : roots) {
    const bool expanded = d.IsTreeItemExpanded(selectid::kTree, root);
    open += expanded ? 1 : 0;
    EXPECT_EQ(d.TreeNode(selectid::kTree, root).image,
              expanded ? listimage::kOpenGroup : listimage::kGroup);
  }
  EXPECT_EQ(open, 1);
}

TEST(SelectGameDialogTest, ExpandingAndCollapsingAGroupChangesItsPicture) {
  Open o(gameid::kKlondike);
  FakeDialog& e = o.Dialog();
  e.ChooseTab(selectid::kTabs, kPageTree);
  const int alhambra = e.TreeChildren(selectid::kTree, 0).front();
  ASSERT_TRUE(e.ExpandAsPlayer(selectid::kTree, alhambra, true));
  EXPECT_EQ(e.TreeNode(selectid::kTree, alhambra).image, listimage::kOpenGroup);
  // An item has one picture for its normal state and one for when it is selected. Both must
  // change, or the folder would look closed again as soon as the group is selected.
  EXPECT_EQ(e.TreeNode(selectid::kTree, alhambra).selectedImage, listimage::kOpenGroup);
  ASSERT_TRUE(e.ExpandAsPlayer(selectid::kTree, alhambra, false));
  EXPECT_EQ(e.TreeNode(selectid::kTree, alhambra).image, listimage::kGroup);
  EXPECT_EQ(e.TreeNode(selectid::kTree, alhambra).selectedImage, listimage::kGroup);
}

TEST(SelectGameDialogTest, AGroupSelectedInTheTreeIsNoGame) {
  Open o(gameid::kKlondike);
  FakeDialog& d = o.Dialog();
  d.ChooseTab(selectid::kTabs, kPageTree);
  EXPECT_TRUE(d.IsShown(selectid::kTree));
  EXPECT_FALSE(d.IsShown(selectid::kAllList));
  EXPECT_TRUE(d.IsEnabled(selectid::kPlay));  // the caret is on Klondike

  // The groups are sorted by text, so the first one is Alhambra, which holds the game Granada used
  // further down.
  const int group = d.TreeChildren(selectid::kTree, 0).front();
  ASSERT_TRUE(d.ChooseTreeItem(selectid::kTree, group));
  // Without a game none of these four buttons has anything to act on. Close is left out because it
  // needs no selection.
  for (int button : {selectid::kPlay, selectid::kFavorite, selectid::kRules, selectid::kRemove}) {
    EXPECT_FALSE(d.IsEnabled(button)) << button;
  }
  // The click is refused because the button is disabled, so the dialog must still be open for the
  // rest of the test.
  EXPECT_FALSE(d.Click(selectid::kPlay));
  EXPECT_FALSE(d.Ended());

  // A game under it plays, and the page is remembered.
  const int granada = d.TreeItemOf(selectid::kTree, group, gameid::kGranada);
  ASSERT_TRUE(d.ChooseTreeItem(selectid::kTree, granada));
  EXPECT_TRUE(d.Click(selectid::kPlay));
  EXPECT_TRUE(d.Ended());
  EXPECT_EQ(d.Result(), dlgid::kOk);
  EXPECT_EQ(o.model.Chosen(), gameid::kGranada);
  EXPECT_EQ(ReadLastTab(&o.registry), kPageTree);
}

TEST(SelectGameDialogTest, HeaderClicksSortAllAndFavoritesByTheColumn) {
  Open o(gameid::kSpider);
  FakeDialog& d = o.Dialog();
  const int list = selectid::kAllList;
  auto rating = [](std::int64_t id) { return GetPercentRating(static_cast<GameId>(id)); };
  auto category = [](std::int64_t id) { return GetGameCategory(static_cast<GameId>(id)); };

  // Ratings sort downwards, while the other two columns sort upwards. Equal ratings may stand in
  // any order here, since the comparison accepts ties.
  ASSERT_TRUE(d.ClickHeader(list, kColumnPercent));
  std::vector<std::int64_t> rows = d.RowData(list);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [&](std::int64_t a, std::int64_t b) {
    return rating(a) > rating(b);
  })) << "the highest rating comes first";
  // Sorting moves the rows, so a selection kept by row number would end up on another game.
  EXPECT_EQ(d.ListItemData(list, d.SelectedListItem(list)), gameid::kSpider)
      << "the selection stays with its game";

  ASSERT_TRUE(d.ClickHeader(list, kColumnSkills));
  rows = d.RowData(list);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [&](std::int64_t a, std::int64_t b) {
    return category(a) < category(b);
  }));
  // The ends of the sorted list show the order of the categories, from balanced to luck.
  EXPECT_EQ(category(rows.front()), GameCategory::kBalanced);
  EXPECT_EQ(category(rows.back()), GameCategory::kLuck);

  ASSERT_TRUE(d.ClickHeader(list, kColumnPatience));
  EXPECT_EQ(d.ListItemText(list, 0, kColumnPatience), "Aces Up");
  EXPECT_EQ(d.ListItemText(list, kGameCount - 1, kColumnPatience), "Yukon Spider");

  // The recent games keep the order they were played in.
  const std::vector<std::int64_t> recent = d.RowData(selectid::kRecentList);
  // The fake player's click on this header is refused, so the model is called directly to check
  // that it ignores the column by itself.
  o.model.OnHeaderClicked(d, selectid::kRecentList, kColumnPatience);
  EXPECT_EQ(d.RowData(selectid::kRecentList), recent);
}

TEST(SelectGameDialogTest, FavoritesAreAddedAndRemovedInTheListAndTheStore) {
  Open o(gameid::kYukon);
  // Both are stored before the dialog opens, so they come from the store and not from the buttons
  // under test.
  AddFavorite(&o.registry, gameid::kFreecell);
  AddFavorite(&o.registry, gameid::kSpider);
  FakeDialog& d = o.Dialog();
  EXPECT_EQ(d.RowData(selectid::kFavoritesList), Ids({gameid::kFreecell, gameid::kSpider}));

  // Yukon (selected in "All") joins them, in its place by name; a second time changes nothing.
  ASSERT_TRUE(d.Click(selectid::kFavorite));
  EXPECT_EQ(StoredFavorites(o.registry),
            (std::vector<GameId>{gameid::kFreecell, gameid::kSpider, gameid::kYukon}));
  EXPECT_EQ(d.RowData(selectid::kFavoritesList),
            Ids({gameid::kFreecell, gameid::kSpider, gameid::kYukon}));
  // The button stays enabled for a game that is already a favourite and the click goes through;
  // neither the store nor the list may grow.
  ASSERT_TRUE(d.Click(selectid::kFavorite));
  EXPECT_EQ(StoredFavorites(o.registry).size(), 3u);
  EXPECT_EQ(d.ListItemCount(selectid::kFavoritesList), 3);

  // Aces Up goes first in the list, last in the store.
  ASSERT_TRUE(d.SelectRow(selectid::kAllList, d.RowOf(selectid::kAllList, gameid::kAcesUp)));
  ASSERT_TRUE(d.Click(selectid::kFavorite));
  EXPECT_EQ(d.RowData(selectid::kFavoritesList),
            Ids({gameid::kAcesUp, gameid::kFreecell, gameid::kSpider, gameid::kYukon}));

  // On the "Favorites" page only Remove is there for the selected game.
  d.ChooseTab(selectid::kTabs, kPageFavorites);
  EXPECT_FALSE(d.IsEnabled(selectid::kRemove)) << "nothing selected yet";
  ASSERT_TRUE(
      d.SelectRow(selectid::kFavoritesList, d.RowOf(selectid::kFavoritesList, gameid::kSpider)));
  // A game on this page is already a favourite, so adding is off and removing takes its place.
  EXPECT_FALSE(d.IsEnabled(selectid::kFavorite));
  EXPECT_TRUE(d.IsEnabled(selectid::kRemove));
  ASSERT_TRUE(d.Click(selectid::kRemove));
  // The store held Freecell, Spider, Yukon, Aces Up. With Spider gone the last two move up one
  // place, and the fourth value is deleted, as the next check shows.
  EXPECT_EQ(StoredFavorites(o.registry),
            (std::vector<GameId>{gameid::kFreecell, gameid::kYukon, gameid::kAcesUp}));
  EXPECT_FALSE(ReadDword(&o.registry, "Game", "Favorite3").has_value());
  EXPECT_EQ(d.RowData(selectid::kFavoritesList),
            Ids({gameid::kAcesUp, gameid::kFreecell, gameid::kYukon}));
  // The selection does not pass to a neighbouring row, so a second press of Remove cannot take
  // away a favourite the player did not pick.
  EXPECT_FALSE(d.IsEnabled(selectid::kRemove)) << "the removed row was the selection";
  EXPECT_FALSE(d.IsEnabled(selectid::kPlay));
}

TEST(SelectGameDialogTest, AFavoriteJoinsAListSortedByAnotherColumnInItsPlace) {
  Open o(gameid::kGolf);                        // rating 2
  AddFavorite(&o.registry, gameid::kFreecell);  // 99
  AddFavorite(&o.registry, gameid::kAcesUp);    // 4
  FakeDialog& d = o.Dialog();
  d.ChooseTab(selectid::kTabs, kPageFavorites);
  // Sorts the favourites by rating before Golf is added, to show that the insertion follows the
  // list's current column. The page is then changed back because Golf is selected on "All", where
  // adding is possible.
  ASSERT_TRUE(d.ClickHeader(selectid::kFavoritesList, kColumnPercent));
  d.ChooseTab(selectid::kTabs, kPageAll);
  ASSERT_TRUE(d.Click(selectid::kFavorite));
  // Ratings 99, 4 and 2 from the top. By name the order would be Aces Up, Freecell, Golf.
  EXPECT_EQ(d.RowData(selectid::kFavoritesList),
            Ids({gameid::kFreecell, gameid::kAcesUp, gameid::kGolf}));
}

TEST(SelectGameDialogTest, DoubleTapPlaysRulesStaysOpenCloseKeepsTheGame) {
  {
    Open o(gameid::kKlondike);
    FakeDialog& d = o.Dialog();
    d.ChooseTab(selectid::kTabs, kPageRecent);
    // The store was empty, so the only recent game is Klondike itself, added on opening; a double
    // tap on it plays it like the Play button.
    ASSERT_TRUE(d.DoubleTap(selectid::kRecentList, 0));
    EXPECT_EQ(o.model.Chosen(), gameid::kKlondike);
    EXPECT_EQ(ReadLastTab(&o.registry), kPageRecent);
  }
  {
    Open o(gameid::kKlondike);
    FakeDialog& d = o.Dialog();
    ASSERT_TRUE(d.SelectRow(selectid::kAllList, d.RowOf(selectid::kAllList, gameid::kBakersGame)));
    ASSERT_TRUE(d.Click(selectid::kRules));
    // The callback gets the selected game, not the current one, and the dialog stays open so that
    // the player can go on choosing.
    EXPECT_EQ(o.rules, std::vector<GameId>{gameid::kBakersGame});
    EXPECT_FALSE(d.Ended());
    // The page is changed just before closing to show that Close remembers the page as Play does,
    // though it chooses no game.
    d.ChooseTab(selectid::kTabs, kPageFavorites);
    ASSERT_TRUE(d.Click(selectid::kClose));
    EXPECT_EQ(o.model.Chosen(), kNoGame);
    EXPECT_EQ(ReadLastTab(&o.registry), kPageFavorites);
  }
  {
    // Without a current game nothing is selected and nothing can be played.
    Open o(kNoGame);
    FakeDialog& d = o.Dialog();
    // With kNoGame no row is selected and, as the next check shows, nothing is added to the recent
    // games.
    EXPECT_EQ(d.SelectedListItem(selectid::kAllList), -1);
    EXPECT_EQ(d.ListItemCount(selectid::kRecentList), 0);
    EXPECT_FALSE(d.IsEnabled(selectid::kPlay));
    // Called on the model directly, since nothing is selected: the row exists, but without a
    // selection the double tap must not play its game.
    o.model.OnDoubleTap(d, selectid::kAllList, 0);
    EXPECT_FALSE(d.Ended());
  }
}

TEST(SelectGameDialogTest, TheStoredPageOpensAndAnythingOutOfRangeOpensAll) {
  const std::pair<std::uint32_t, int> cases[] = {
      {0, kPageAll},    {1, kPageTree}, {2, kPageFavorites},
      {3, kPageRecent}, {4, kPageAll},  {0xFFFFFFFFu, kPageAll},
  };
  for (const auto& [stored, page] : cases) {
    SCOPED_TRACE(stored);
    Open o(gameid::kKlondike);
    // Written before the dialog is first asked for, because the stored page is read on opening.
    WriteDword(&o.registry, "SelectPatience", "LastTab", stored);
    FakeDialog& d = o.Dialog();
    EXPECT_EQ(d.SelectedTab(selectid::kTabs), page);
    for (std::size_t i = 0; i < kPages.size(); ++i) {
      // Exactly one page control may be visible, the one whose index is the page number; a second
      // one would lie over it in the same area.
      EXPECT_EQ(d.IsShown(kPages[i]), static_cast<int>(i) == page);
    }
  }
}

TEST(SelectGameDialogTest, ButtonsRowAlongTheBottomUnderTheTabsAndPages) {
  for (const Size page : {Size{480, 640}, Size{240, 320}}) {
    SCOPED_TRACE(page.width);
    Open o(gameid::kKlondike, page);
    FakeDialog& d = o.Dialog();
    const int bh = d.ControlRect(selectid::kPlay).Height();  // as the template lays it out
    ASSERT_GT(bh, 0);
    // Five buttons share the width left by six gaps of 2. At 480 that is 468 / 5 = 93 and at 240
    // it is 228 / 5 = 45; the division rounds down, and the 3 pixels left over stay free at the
    // right edge.
    const int bw = (page.width - 12) / 5;
    int x = 2;
    for (int button : {selectid::kPlay, selectid::kFavorite, selectid::kRemove, selectid::kRules,
                       selectid::kClose}) {
      // The row keeps 2 pixels to the bottom edge and the height that the template gave the
      // buttons; only their width and place depend on the page.
      EXPECT_EQ(d.ControlRect(button), (Rect{x, page.height - 2 - bh, x + bw, page.height - 2}))
          << button;
      x += bw + 2;
    }
    const Rect tabs = d.ControlRect(selectid::kTabs);
    // The tabs take the full width and end 2 pixels above the buttons, hence 4 plus the button
    // height taken from the page: one gap above the row and one below it.
    EXPECT_EQ(tabs, (Rect{0, 0, page.width, page.height - 4 - bh}));
    const Rect area = d.TabDisplayArea(selectid::kTabs);
    for (int control : kPages) {
      // All four controls fill the same area, starting 2 pixels below the tabs' headers, so
      // changing the page only has to show one and hide the others.
      EXPECT_EQ(d.ControlRect(control), (Rect{area.left, area.top + 2, area.right, area.bottom}));
    }
  }
}

TEST(SelectGameDialogTest, ShowReturnsTheChoiceOrTheCurrentGame) {
  Registry registry;
  FakeDialogRunner runner([](FakeDialog& d) {
    d.SelectRow(selectid::kAllList, d.RowOf(selectid::kAllList, gameid::kAthena));
    d.Click(selectid::kPlay);
  });
  // No pictures and no rules callback are given, since this player never asks for the rules.
  EXPECT_EQ(ShowSelectGameDialog(runner, &registry, gameid::kKlondike, nullptr, {}),
            gameid::kAthena);
  EXPECT_EQ(runner.lastResource, SelectGameDialog::kResourceId);
  runner.SetScript([](FakeDialog& d) { d.Click(selectid::kClose); });
  // Close chooses no game, and the function turns that into the current game, so a caller can use
  // the result without checking for kNoGame.
  EXPECT_EQ(ShowSelectGameDialog(runner, &registry, gameid::kKlondike, nullptr, {}),
            gameid::kKlondike);
  runner.SetScript({});  // closed by the platform
  EXPECT_EQ(ShowSelectGameDialog(runner, &registry, gameid::kKlondike, nullptr, {}),
            gameid::kKlondike);
}

}  // namespace
}  // namespace solvenna
