// The Eagle Wing family's options: dialog 133 of Eagle Wing (reserve size, redeals,
// Autocomplete) and the shared Autocomplete dialog of Bald Eagle and Wings, each stored under the
// game's own key and read back by the next game object.
#include "games/bald_eagle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/options_dialog.h"
#include "model/card_art.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

using testing::FakeDialog;

// The tests play scripted dialogs against an Eagle Wing family game whose host has an in-memory
// registry and a fake dialog runner. A script has to be set before ShowOptions, because the runner
// plays it during that call. The usual path is LoadOptions, ShowOptions, a look at the registry,
// and then a second game that shares nothing with the first but the registry, which shows that the
// options survive through storage.
struct Table {
  Registry registry;
  testing::FakeDialogRunner runner;
  Host host;
  Table() {
    SetCardGeometryForWidth(240);
    // The host points at members of this very Table, so the Table must outlive the games built on
    // it and must not be copied: a copy's host would still point into the old one.
    host.registry = &registry;
    host.dialogs = &runner;
  }
};

// The family's row of `id`, as the factory hands it over.
const EagleWingVariant& Row(GameId id) {
  for (const EagleWingVariant& v : kEagleWingVariants) {
    if (v.id == id) return v;
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, so a row is still needed
  // for the reference to bind to.
  ADD_FAILURE() << "no row for " << id;
  return kEagleWingVariants[0];
}

// Finds a row by the number kept as its item data, so the tests do not depend on the order of the
// rows. Gives -1 when the number is not offered.
int RowOf(FakeDialog& d, int number) {
  for (int i = 0; i < d.ListItemCount(eagleid::kReserveList); ++i) {
    if (d.ListItemData(eagleid::kReserveList, i) == number) return i;
  }
  return -1;
}

TEST(EagleWingOptionsTest, OpensWithTheOptionsAndOkAnswersWhetherTheDealChanges) {
  struct Case {
    const char* what;
    std::function<void(FakeDialog&)> play;
    bool changed;
    std::uint32_t reserve, redeals, autocomplete;
  };
  // The registry starts empty, so the expected numbers are the defaults (13 cards, one redeal,
  // Autocomplete on) with the clicked option replaced. Reserve size and redeals change the deal;
  // Autocomplete does not, so its case expects false although the option did change.
  const Case cases[] = {
      {"a larger trunk and no redeal",
       [](FakeDialog& d) {
         d.SelectRow(eagleid::kReserveList, RowOf(d, 17));
         d.Click(eagleid::kNoRedeal);
         d.Click(dlgid::kOk);
       },
       true, 17, 0, 1},
      {"two redeals",
       [](FakeDialog& d) {
         d.Click(eagleid::kTwoRedeals);
         d.Click(dlgid::kOk);
       },
       true, 13, 2, 1},
      {"Autocomplete alone",
       [](FakeDialog& d) {
         d.Click(optid::kAutocomplete);
         d.Click(dlgid::kOk);
       },
       false, 13, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t;
    t.runner.SetScript([&](FakeDialog& d) {
      // A failed ASSERT leaves just this lambda: the clicks are then skipped and the checks after
      // ShowOptions still run.
      ASSERT_EQ(d.ListItemCount(eagleid::kReserveList), 5);
      EXPECT_EQ(d.ListItemText(eagleid::kReserveList, 4, 0), "21");
      EXPECT_EQ(d.SelectedListItem(eagleid::kReserveList), RowOf(d, 13));
      EXPECT_TRUE(d.IsChecked(eagleid::kOneRedeal));
      EXPECT_FALSE(d.IsChecked(eagleid::kNoRedeal) || d.IsChecked(eagleid::kTwoRedeals));
      EXPECT_TRUE(d.IsChecked(optid::kAutocomplete));
      c.play(d);
    });
    EagleWingGame game(t.host, Row(gameid::kEagleWing));
    game.LoadOptions();
    EXPECT_EQ(game.ShowOptions(), c.changed);
    EXPECT_EQ(t.runner.lastResource, EagleWingOptionsDialog::kResourceId);
    // Ok writes all three values, not just the changed one: the two redeals case finds 13 here
    // although its script did not touch the list. A missing value would not compare equal to a
    // number.
    EXPECT_EQ(ReadDword(&t.registry, "Eagle Wing", "ReserveCards"), c.reserve);
    EXPECT_EQ(ReadDword(&t.registry, "Eagle Wing", "Redeals"), c.redeals);
    EXPECT_EQ(ReadDword(&t.registry, "Eagle Wing", "Autocomplete"), c.autocomplete);
    EagleWingGame again(t.host, Row(gameid::kEagleWing));
    again.LoadOptions();
    EXPECT_EQ(again.reserveCards, static_cast<std::int32_t>(c.reserve));
    EXPECT_EQ(again.redealsAllowed, static_cast<std::int32_t>(c.redeals));
    EXPECT_EQ(again.autocomplete, c.autocomplete == 1);
  }
}

TEST(EagleWingOptionsTest, StoredValuesOutsideTheChoicesAndClosingWithoutOk) {
  Table t;
  // Neither number is among the dialog's choices. The reserve of 14 is loaded as it stands and
  // matches no row, while five redeals are shown as two.
  WriteDword(&t.registry, "Eagle Wing", "ReserveCards", 14);
  WriteDword(&t.registry, "Eagle Wing", "Redeals", 5);
  t.runner.SetScript([](FakeDialog& d) {
    EXPECT_EQ(d.SelectedListItem(eagleid::kReserveList), -1) << "14 is not offered";
    EXPECT_TRUE(d.IsChecked(eagleid::kTwoRedeals));
    d.Click(dlgid::kOk);
  });
  EagleWingGame game(t.host, Row(gameid::kEagleWing));
  game.LoadOptions();
  EXPECT_EQ(game.reserveCards, 14);
  EXPECT_TRUE(game.ShowOptions()) << "five redeals became two";
  // With no row selected, Ok leaves the reserve at 14 instead of taking a number from the list.
  EXPECT_EQ(game.reserveCards, 14);
  EXPECT_EQ(game.redealsAllowed, 2);

  // The same game opens the dialog again with a new script. Cancel must drop both choices, in the
  // game and in the registry.
  t.runner.SetScript([](FakeDialog& d) {
    d.SelectRow(eagleid::kReserveList, RowOf(d, 21));
    d.Click(eagleid::kNoRedeal);
    d.Click(dlgid::kCancel);
  });
  EXPECT_FALSE(game.ShowOptions());
  EXPECT_EQ(game.reserveCards, 14);
  EXPECT_EQ(game.redealsAllowed, 2);
  EXPECT_EQ(ReadDword(&t.registry, "Eagle Wing", "ReserveCards"), 14u);
}

TEST(EagleWingOptionsTest, BaldEagleAndWingsKeepAutocompleteUnderTheirOwnKeys) {
  for (const GameId id : {gameid::kBaldEagle, gameid::kWings}) {
    SCOPED_TRACE(id);
    Table t;
    // Eagle Wing's values under these keys mean nothing here.
    EagleWingGame probe(t.host, Row(id));
    WriteDword(&t.registry, probe.GetName(), "ReserveCards", 21);
    t.runner.SetScript([](FakeDialog& d) {
      EXPECT_TRUE(d.IsChecked(optid::kAutocomplete));
      d.Click(optid::kAutocomplete);
      d.Click(dlgid::kOk);
    });
    EagleWingGame game(t.host, Row(id));
    game.LoadOptions();
    // Autocomplete is the one option in this dialog, and changing it does not call for a new deal.
    EXPECT_FALSE(game.ShowOptions());
    EXPECT_EQ(t.runner.lastResource, AutocompleteOptionsDialog::kResourceId);
    EXPECT_EQ(ReadDword(&t.registry, game.GetName(), "Autocomplete"), 0u);
    EagleWingGame again(t.host, Row(id));
    again.LoadOptions();
    EXPECT_FALSE(again.autocomplete);
    // The stored 21 is ignored: Bald Eagle keeps its 17 reserve cards and Wings its 13.
    EXPECT_EQ(again.reserveCards, id == gameid::kBaldEagle ? 17 : 13);
  }
}

}  // namespace
}  // namespace solvenna
