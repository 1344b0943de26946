// The families with statistics dialogs of their own (Klondike, Spider, Canfield): the title names
// the game, and Clear asks first and clears nothing when the answer is No.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "framework/stats_dialog.h"
#include "games/canfield.h"
#include "games/klondike.h"
#include "games/spider.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "records/statistics.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

// Plays one scenario for Klondike, Spider and Canfield: store a record, open the statistics dialog
// on a fake runner, press Clear twice and compare one field before and after each press. The
// message box double hands back a settable answer and keeps the text of each question, so a single
// dialog run can refuse first and agree second. The record has to be in the registry before the
// dialog opens, under the key that game reads. Titles are checked last, on dialogs built directly
// from bare games.
class AnsweringBoxes final : public MessageBoxes {
 public:
  void Inform(std::string_view, std::string_view) override {}
  bool Ask(std::string_view, std::string_view text) override {
    questions.emplace_back(text);
    return answer;
  }
  bool answer = false;
  std::vector<std::string> questions;
};

struct Case {
  GameId id;
  std::string title;
  int clearButton;
  int field;           // a field the Clear button empties or zeroes
  std::string stored;  // what the field shows before Clear
};

std::unique_ptr<Game> Make(GameId id, const Host& host) { return CreateBareGame(id, host); }

TEST(OwnStatsDialogsTest, TitleNamesTheGameAndClearAsksFirst) {
  SetCardGeometryForWidth(240);
  const Case cases[] = {
      {gameid::kKlondike, "Klondike statistics", klondikeid::kClearScores, klondikeid::kBestScores,
       "40"},
      {gameid::kSpider, "Spider statistics", statsid::kClear, statsid::kTotalWon, "7"},
      {gameid::kCanfield, "Canfield statistics", canfieldid::kClear,
       canfieldid::kDrawOneFields.totalWon, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Registry registry;
    AnsweringBoxes boxes;
    testing::FakeDialogRunner dialogs;
    Host host;
    host.registry = &registry;
    host.boxes = &boxes;
    host.dialogs = &dialogs;
    std::unique_ptr<Game> game = Make(c.id, host);
    game->LoadOptions();
    game->Init();
    const std::string name = game->GetName();
    StatsRecord record;
    record.wins = 7;
    std::string key = name;
    // With an empty registry Spider plays one suit, so its record goes under the key for suit
    // count 1. Canfield is asked for its own key for 1, and Klondike keeps the plain name.
    if (c.id == gameid::kSpider) key = SpiderStatsKey(name, 1);
    if (c.id == gameid::kCanfield) key = static_cast<CanfieldGame&>(*game).GetStatsKey(1);
    WriteStats(&registry, record, key);
    // Feeds Klondike's row, which expects "40"; the other two rows show the 7 wins of the record.
    WriteDword(&registry, name, "Best scores", 40);

    std::string before, afterNo, afterYes;
    dialogs.SetScript([&](testing::FakeDialog& d) {
      before = d.GetText(c.field);
      boxes.answer = false;
      d.Click(c.clearButton);
      afterNo = d.GetText(c.field);
      boxes.answer = true;
      d.Click(c.clearButton);
      afterYes = d.GetText(c.field);
    });
    game->ShowStatistics();
    EXPECT_EQ(before, c.stored);
    EXPECT_EQ(afterNo, c.stored) << "No keeps the statistics";
    // Compared for a difference alone, because a cleared field may be empty or zero depending on
    // the dialog.
    EXPECT_NE(afterYes, c.stored) << "Yes clears them";
    // Two entries mean that both presses asked, the refused one included.
    EXPECT_EQ(boxes.questions,
              std::vector<std::string>(2, "Clear the statistics of " + name + "?"));
  }
  // The titles, read from the dialogs themselves.
  Registry registry;
  Host host;
  host.registry = &registry;
  KlondikeGame klondike(host, gameid::kKlondike);
  EXPECT_EQ(KlondikeStatsDialog(klondike, "Klondike").Template().title, "Klondike statistics");
  SpiderGame spider(host, gameid::kSpider);
  EXPECT_EQ(SpiderStatsDialog(spider).Template().title, "Spider statistics");
  CanfieldGame canfield(host, kCanfieldVariants[0]);
  EXPECT_EQ(CanfieldStatsDialog(canfield).Template().title, "Canfield statistics");
}

}  // namespace
}  // namespace solvenna
