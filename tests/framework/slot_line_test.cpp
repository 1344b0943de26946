// Tests of SlotLine: explicit and automatic margins, single slots, overfull lines, vertical lines.
#include "framework/slot_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/card_art.h"

namespace solvenna {
namespace {

// Runs SlotLine::Fit over a table of line lengths, margins and card counts and compares the gap
// and slot positions with fixed numbers. Those numbers rest on the shared card size: at width 240
// a card is 27 wide and 41 high. The fixture sets that size before each test and again afterwards,
// because one test switches it to 480.
class SlotLineTest : public ::testing::Test {
 protected:
  void SetUp() override { SetCardGeometryForWidth(240); }
  void TearDown() override { SetCardGeometryForWidth(240); }
};

TEST_F(SlotLineTest, FitSpacesTheSlotsAcrossTheLine) {
  struct Case {
    const char* name;
    int width;
    int height;
    int margin;
    int count;
    bool horizontal;
    int gap;
    std::vector<int> slots;
  };
  // Eight cards take 216 of 240 pixels. Margins of 5 leave 14 for seven gaps, so 2 each; margin -1
  // shares 24 among nine gaps, also 2, and centring the line starts it at 5 again.
  const Case cases[] = {
      {"explicit margin", 240, 0, 5, 8, true, 2, {5, 34, 63, 92, 121, 150, 179, 208}},
      {"automatic margin", 240, 0, -1, 8, true, 2, {5, 34, 63, 92, 121, 150, 179, 208}},
      {"one slot, automatic", 240, 0, -1, 1, true, 106, {106}},
      {"one slot, margin given", 240, 0, 5, 1, true, 106, {106}},
      // (240 - 10 - 243) / 8 truncates to -1: the cards overlap by a pixel.
      {"more cards than fit", 240, 0, 5, 9, true, -1, {5, 31, 57, 83, 109, 135, 161, 187, 213}},
      {"vertical", 0, 300, -1, 3, false, 44, {44, 129, 214}},
  };
  for (const Case& c : cases) {
    SlotLine line;
    line.Fit(c.width, c.height, c.margin, c.count, c.horizontal);
    EXPECT_EQ(line.gap, c.gap) << c.name;
    for (std::size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(line.SlotPos(static_cast<int>(i)), c.slots[i]) << c.name << ", slot " << i;
    }
  }
}

TEST_F(SlotLineTest, KeepsTheCardSizeOfItsConstruction) {
  SlotLine line;
  // Must come after the line is constructed: Fit is then expected to go on using 27, giving 106.
  SetCardGeometryForWidth(480);
  line.Fit(240, 0, -1, 1, true);
  EXPECT_EQ(line.SlotPos(0), (240 - 27) / 2);
}

TEST_F(SlotLineTest, AnEmptyLineHasNoGap) {
  SlotLine line;
  line.Fit(240, 0, 5, 0, true);
  EXPECT_EQ(line.gap, 0);
}

}  // namespace
}  // namespace solvenna
