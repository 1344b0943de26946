// The select-game dialog (template 135): every game in four pages — all games, the tree of game
// groups, the favourites and the recently played games — with Play, Favorite, Remove and Rules.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/dialog.h"
#include "platform/bitmap.h"
#include "records/game_catalogue.h"

namespace solvenna {

class Registry;

namespace selectid {
constexpr int kTabs = 1028;
constexpr int kAllList = 1052;
constexpr int kFavoritesList = 1053;
constexpr int kTree = 1054;
constexpr int kRecentList = 1055;
constexpr int kPlay = 1056;
constexpr int kFavorite = 1057;
constexpr int kRemove = 1058;
constexpr int kRules = 1061;
constexpr int kClose = dlgid::kCancel;
}  // namespace selectid

// The pages in the order of their tabs; "LastTab" stores the index.
enum SelectPage : int { kPageAll = 0, kPageTree = 1, kPageFavorites = 2, kPageRecent = 3 };

// The images of the dialog's image list.
namespace listimage {
constexpr int kGame = 0;
constexpr int kGroup = 1;      // a collapsed group
constexpr int kOpenGroup = 2;  // an expanded group
constexpr int kWidth = 16;
constexpr Colour kKey = Rgb(255, 0, 255);
}  // namespace listimage

// The list columns, in order.
enum SelectColumn : int { kColumnPatience = 0, kColumnSkills = 1, kColumnPercent = 2 };

class SelectGameDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 135;
  // The data of a group in the tree, which is no game.
  static constexpr std::int64_t kGroupData = -1;
  static constexpr int kMargin = 2;  // pixels around the buttons and above the pages
  static constexpr int kButtonCount = 5;

  // `imageList` (may be null: no icons) is the strip of 16-pixel images; `showRules` opens the
  // rules of a game (may be empty: Rules does nothing).
  SelectGameDialog(Registry* registry, GameId current, const Bitmap* imageList,
                   std::function<void(GameId)> showRules);

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;
  void OnTabChanged(Dialog& dialog, int id, int page) override;
  void OnSize(Dialog& dialog, int width, int height) override;
  void OnSelectionChanged(Dialog& dialog, int id) override;
  void OnDoubleTap(Dialog& dialog, int id, int index) override;
  void OnHeaderClicked(Dialog& dialog, int id, int column) override;
  void OnTreeExpanded(Dialog& dialog, int id, int item, bool expanded) override;

  // The game the player chose to play; kNoGame when the dialog closed without a choice.
  GameId Chosen() const { return chosen_; }

 private:
  void FillList(Dialog& dialog, int list, const std::vector<GameId>& games) const;
  void FillTree(Dialog& dialog) const;
  void ShowPage(Dialog& dialog, int page);
  void UpdateButtons(Dialog& dialog) const;
  GameId SelectedGame(const Dialog& dialog) const;
  void Play(Dialog& dialog);
  void AddSelectedToFavorites(Dialog& dialog);
  void RemoveSelectedFavorite(Dialog& dialog);
  // Where `id` goes in `list` so that the list stays in its current order.
  int SortedPlace(const Dialog& dialog, int list, GameId id) const;
  std::function<bool(std::int64_t, std::int64_t)> Order(int column) const;

  Registry* registry_;
  GameId current_;
  const Bitmap* imageList_;
  std::function<void(GameId)> showRules_;
  int page_ = kPageAll;
  int allOrder_ = kColumnPatience;  // the column "All" is sorted by
  int favoritesOrder_ = kColumnPatience;
  GameId chosen_ = kNoGame;
};

// Runs the dialog over the main window: the current game becomes the most recent one first. The
// chosen game, or `current` when nothing new was chosen.
GameId ShowSelectGameDialog(DialogRunner& runner, Registry* registry, GameId current,
                            const Bitmap* imageList, std::function<void(GameId)> showRules);

// The texts of a game's row: name, category name and the rating as a whole number.
std::vector<std::string> GameRowTexts(GameId id);

}  // namespace solvenna
