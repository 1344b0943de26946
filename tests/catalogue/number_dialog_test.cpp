// Tests of the game-number dialog played through the fake dialog.
#include "catalogue/number_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_dialog.h"

namespace solvenna {
namespace {

using solvenna::testing::FakeDialog;
using solvenna::testing::FakeDialogRunner;

TEST(GameNumberDialogTest, OpensWithTheCurrentNumberSelectedWhenThereIsOne) {
  // Zero and below mean that there is no current number: the box opens empty instead of showing
  // "0" or "-1", but it has the focus either way, so the player can type at once.
  const std::pair<int, std::string> cases[] = {{123, "123"}, {1, "1"}, {0, ""}, {-1, ""}};
  for (const auto& [current, shown] : cases) {
    SCOPED_TRACE(current);
    GameNumberDialog model(current);
    FakeDialog d(model);
    EXPECT_EQ(d.GetText(numberid::kNumber), shown);
    EXPECT_TRUE(d.IsFocused(numberid::kNumber));
  }
}

TEST(GameNumberDialogTest, OkGivesTheTypedNumberWhenItIsInRangeElseZero) {
  struct Case {
    const char* typed;
    int expected;
  };
  // The upper limit is the largest int, 2147483647; one more gives 0 instead of wrapping round.
  // Spaces around the number are accepted, but a sign or a trailing letter makes the whole text
  // invalid.
  const Case cases[] = {
      {"42", 42},
      {" 42 ", 42},
      {"1", 1},
      {"1000000", 1000000},
      {"1000001", 1000001},  // above the usual range, still a deal
      {"2147483647", 2147483647},
      {"", 0},
      {"0", 0},
      {"-5", 0},
      {"abc", 0},
      {"12abc", 0},
      {"+7", 0},
      {"2147483648", 0},
      {"99999999999999999999999", 0},  // more than 19 characters: the first 19 overflow too
      {"0000000000000000007", 7},      // 19 characters
      {"00000000000000000071", 7},     // the 20th is not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FakeDialogRunner runner([&](FakeDialog& d) {
      d.Type(numberid::kNumber, c.typed);
      EXPECT_TRUE(d.Click(dlgid::kOk));
    });
    // The dialog opens on 99, so a result of 0 shows that a bad entry does not fall back to the
    // current number.
    EXPECT_EQ(ShowGameNumberDialog(runner, 99), c.expected);
    EXPECT_EQ(runner.lastResource, GameNumberDialog::kResourceId);
  }
}

TEST(GameNumberDialogTest, CancelAndThePlatformsCloseGiveZero) {
  FakeDialogRunner runner([](FakeDialog& d) {
    d.Type(numberid::kNumber, "77");
    d.Click(dlgid::kCancel);
  });
  EXPECT_EQ(ShowGameNumberDialog(runner, 5), 0);
  // This script types a valid number and presses no button, which stands for a close by the
  // platform; the 77 must be dropped as with Cancel.
  runner.SetScript([](FakeDialog& d) { d.Type(numberid::kNumber, "77"); });
  EXPECT_EQ(ShowGameNumberDialog(runner, 5), 0);
}

}  // namespace
}  // namespace solvenna
