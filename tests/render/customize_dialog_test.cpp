// Tests of the Customize dialog played through the fake dialog, over skin folders on disk.
#include "render/customize_dialog.h"

#include <fstream>
#include <string>
#include <vector>

#include "platform/temp_dir.h"
#include "render/fake_skin.h"
#include "support/fake_dialog.h"

namespace solvenna {
namespace {

using solvenna::testing::FakeDialog;
using solvenna::testing::FakeDialogRunner;
namespace id = customizeid;

constexpr Colour kWhite = Rgb(255, 255, 255);

// Puts real folders on disk behind the skin values, because the dialog lists directories, while
// the pictures themselves come from the fake decoder by path.
class CustomizeTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    // The settings root exists but holds no choices, so Choice finds nothing until a test or the
    // dialog stores something.
    registry.CreateKey(SettingsKeyPath(""));
  }

  // A picture file in folder `folder` of the skin, served by the decoder in a colour of its own
  // unless `decodes` is false. The folder becomes the skin value `name`.
  std::string AddFile(const std::string& folder, const std::string& file, bool decodes = true) {
    const std::filesystem::path dir = temp.Path() / folder;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / file) << "picture";
    // The decoder looks a picture up by its exact path text, so this has to be joined the same way
    // as the path the dialog builds.
    const std::string path = dir.string() + "/" + file;
    if (decodes) {
      // The green part is the number of pictures registered so far, which gives each new path a
      // different colour.
      decoder.pictures[path] = Bitmap(4, 4, Rgb(10, static_cast<int>(decoder.pictures.size()), 30));
    }
    return path;
  }
  // AddFile alone does not make a folder known to the dialog; this stores its path among the
  // skin's values, apart from the player's choices in the settings root.
  void NameFolder(std::string_view value, const std::string& folder) {
    std::filesystem::create_directories(temp.Path() / folder);
    registry.SetString(SettingsKeyPath(kDirKey), value, (temp.Path() / folder).string());
  }
  // Reads what the player chose, not the skin's folder. An empty optional means that nothing was
  // ever stored, which is different from a stored empty text.
  std::optional<std::string> Choice(std::string_view value) const {
    return registry.GetString(SettingsKeyPath(""), value);
  }

  TempDir temp;
};

TEST_F(CustomizeTest, OffersThePicturesOfTheFoldersByNameWithTheChoiceSelected) {
  NameFolder(skin::kDeck, "Deck");
  const std::string red = AddFile("Deck", "red.png");
  const std::string blue = AddFile("Deck", "Blue.PNG");
  const std::string night = AddFile("Deck", "night.jpeg", false);  // cannot be decoded
  AddFile("Deck", "old.bmp");
  std::filesystem::create_directories(temp.Path() / "Deck" / "folder.png");
  // A choice is stored as the full path of the picture, and the dialog ticks the radio whose file
  // has that path: red.png is third, so index 2.
  registry.SetString(SettingsKeyPath(""), skin::kDeck, red);

  CustomizeDialog model(&registry, &decoder);
  FakeDialog d(model);
  EXPECT_EQ(d.Tabs(id::kTabs), (std::vector<std::string>{"Decks", "Background", "Text"}));
  // Blue.PNG, night.jpeg, red.png: the bitmap and the folder are not offered.
  EXPECT_EQ(d.PictureOf(id::kDeckPreview + 0)->PixelAt(0, 0), decoder.pictures[blue].PixelAt(0, 0));
  EXPECT_FALSE(d.PictureOf(id::kDeckPreview + 1).has_value()) << night << " shows plain green";
  EXPECT_TRUE(d.IsEnabled(id::kDeckRadio + 1)) << "and can still be chosen";
  EXPECT_TRUE(d.IsChecked(id::kDeckRadio + 2));
  EXPECT_FALSE(d.IsChecked(id::kDeckDefault));
  // Three files fill the places 0 to 2; the radios left over must be disabled.
  for (int n = 3; n < id::kPictureCount; ++n) EXPECT_FALSE(d.IsEnabled(id::kDeckRadio + n)) << n;

  // Only the Decks tab shows; the missing Background folder leaves its "Default" alone chosen.
  EXPECT_TRUE(d.IsShown(id::kDeckRadio));
  // Index 9 is the last of the ten places. Places without a picture are shown with their tab as
  // well.
  EXPECT_TRUE(d.IsShown(id::kDeckPreview + 9));
  EXPECT_FALSE(d.IsShown(id::kBackgroundDefault));
  EXPECT_FALSE(d.IsShown(id::kTextSample));
  EXPECT_TRUE(d.IsChecked(id::kBackgroundDefault));
  for (int n = 0; n < id::kPictureCount; ++n) {
    EXPECT_FALSE(d.IsEnabled(id::kBackgroundRadio + n)) << n;
  }
}

TEST_F(CustomizeTest, OnlyTheFirstTenPicturesAreOffered) {
  NameFolder(skin::kBackground, "Background");
  // The letters a to l make twelve files, of which a to j are offered.
  for (char c = 'a'; c <= 'l'; ++c) AddFile("Background", std::string(1, c) + ".gif");
  const std::string eleventh = (temp.Path() / "Background").string() + "/k.gif";
  // The chosen file exists but lies just past the limit, so no radio matches it and "Default" is
  // ticked instead.
  registry.SetString(SettingsKeyPath(""), skin::kBackground, eleventh);

  CustomizeDialog model(&registry, &decoder);
  FakeDialog d(model);
  for (int n = 0; n < id::kPictureCount; ++n) {
    EXPECT_TRUE(d.IsEnabled(id::kBackgroundRadio + n)) << n;
    EXPECT_FALSE(d.IsChecked(id::kBackgroundRadio + n)) << n;
  }
  EXPECT_TRUE(d.IsChecked(id::kBackgroundDefault));
}

TEST_F(CustomizeTest, OkStoresThePickedBackAndColourAndLeavesAnUntouchedTabAlone) {
  highResolution = true;  // the back is chosen per resolution
  NameFolder("Deck-VGA", "Deck-VGA");
  AddFile("Deck-VGA", "a.png");
  const std::string b = AddFile("Deck-VGA", "b.png");
  NameFolder(skin::kBackground, "Background");
  AddFile("Background", "felt.png");
  // A table picture from somewhere else than the skin's folder: not offered, not forgotten.
  registry.SetString(SettingsKeyPath(""), skin::kBackground, "/home/player/wood.png");
  const Colour chosen = Rgb(12, 34, 56);

  // The script plays the player while ShowCustomizeDialog is running, and its last click is the
  // button that closes the dialog.
  FakeDialogRunner runner([&](FakeDialog& d) {
    EXPECT_TRUE(d.IsChecked(id::kBackgroundDefault));
    EXPECT_TRUE(d.Click(id::kDeckRadio + 1));
    // ChooseTab counts tabs from 0 while the kTab constants count from 1, hence the subtraction.
    d.ChooseTab(id::kTabs, kTabText - 1);
    EXPECT_TRUE(d.IsShown(id::kChange));
    EXPECT_FALSE(d.IsShown(id::kDeckRadio));
    // The answer must be in place before the click, because the click on "Change" opens the colour
    // chooser and takes the answer at once.
    d.colourAnswer = chosen;
    EXPECT_TRUE(d.Click(id::kChange));
    // No colour was chosen before, so the chooser has to open on the default one.
    EXPECT_EQ(d.colourOffered, kDefaultTextColour);
    EXPECT_EQ(d.PictureTextColourOf(id::kTextSample), chosen);
    EXPECT_TRUE(d.Click(dlgid::kOk));
  });
  EXPECT_TRUE(ShowCustomizeDialog(runner, &registry, &decoder));
  EXPECT_EQ(runner.lastResource, CustomizeDialog::kResourceId);
  EXPECT_EQ(Choice("Deck-VGA"), b);
  // The choice belongs to the high-resolution value, and the plain one must stay unset.
  EXPECT_FALSE(Choice("Deck").has_value());
  // The Background tab showed "Default" because the stored picture is not in the folder. Saving
  // what its radios show would have lost the path.
  EXPECT_EQ(Choice(skin::kBackground), "/home/player/wood.png");
  // The registry holds the colour in another form than Colour, so the expected value goes through
  // the same conversion.
  EXPECT_EQ(registry.GetDword(SettingsKeyPath(""), skin::kTextColour), StoredFromColour(chosen));

  // Choosing "Default" stores an empty choice: the built-in back.
  runner.SetScript([](FakeDialog& d) {
    d.Click(id::kDeckDefault);
    d.Click(dlgid::kOk);
  });
  EXPECT_TRUE(ShowCustomizeDialog(runner, &registry, &decoder));
  EXPECT_EQ(Choice("Deck-VGA"), "");
}

TEST_F(CustomizeTest, OkSavesTheBackAndTheColourInOneWriteOfTheSettingsFile) {
  NameFolder("Deck", "Deck");
  const std::string a = AddFile("Deck", "a.png");
  // A registry with a file behind it is needed to count writes. It takes over the fixture's
  // settings as text.
  Registry onFile(temp.Path() / "registry.json");
  ASSERT_TRUE(onFile.LoadText(registry.Text()));
  FakeDialogRunner runner([](FakeDialog& d) {
    EXPECT_TRUE(d.Click(id::kDeckRadio));
    d.ChooseTab(id::kTabs, kTabText - 1);
    d.colourAnswer = Rgb(12, 34, 56);
    EXPECT_TRUE(d.Click(id::kChange));
    EXPECT_TRUE(d.Click(dlgid::kOk));
  });
  EXPECT_TRUE(ShowCustomizeDialog(runner, &onFile, &decoder));
  // The back and the colour are two values, yet one write holds both. The count also shows that
  // loading the text above wrote nothing.
  EXPECT_EQ(onFile.FileWrites(), 1u);
  // Opened anew from the file, so the checks below cover what was saved and not what is in memory.
  const Registry saved(onFile.File());
  EXPECT_EQ(saved.GetString(SettingsKeyPath(""), "Deck"), a);
  EXPECT_EQ(saved.GetDword(SettingsKeyPath(""), skin::kTextColour),
            StoredFromColour(Rgb(12, 34, 56)));
}

TEST_F(CustomizeTest, CancelStoresNothingAndTheNextOpeningStartsFromTheTablesColour) {
  NameFolder(skin::kDeck, "Deck");
  AddFile("Deck", "a.png");
  // Differs from the default, so the second opening can show which of the two colours the dialog
  // starts from.
  tableTextColour = Rgb(1, 2, 3);
  // The fake dialog is at hand only inside the script, so the custom colours are copied out to be
  // checked afterwards.
  CustomColours kept{};
  FakeDialogRunner runner([&](FakeDialog& d) {
    d.Click(id::kDeckRadio);
    d.ChooseTab(id::kTabs, kTabText - 1);
    d.colourAnswer = kWhite;
    d.Click(id::kChange);
    d.Click(dlgid::kCancel);
  });
  EXPECT_FALSE(ShowCustomizeDialog(runner, &registry, &decoder));
  EXPECT_FALSE(Choice(skin::kDeck).has_value());
  EXPECT_FALSE(registry.GetDword(SettingsKeyPath(""), skin::kTextColour).has_value());
  // Cancel must leave the colour in use on the table alone, not just the stored one.
  EXPECT_EQ(tableTextColour, Rgb(1, 2, 3));

  runner.SetScript([&](FakeDialog& d) {
    // The white picked before Cancel is gone; the sample is back to the colour of the table.
    EXPECT_EQ(d.PictureTextColourOf(id::kTextSample), Rgb(1, 2, 3));
    d.ChooseTab(id::kTabs, kTabText - 1);
    d.Click(id::kChange);  // the player cancels the chooser
    EXPECT_EQ(d.colourOffered, Rgb(1, 2, 3));
    // White came from the first opening, where it was picked and then cancelled: Cancel drops the
    // text colour but not the custom colours.
    EXPECT_EQ(d.customOffered[0], kWhite) << "custom colours are kept between openings";
    kept = d.customOffered;
  });
  EXPECT_FALSE(ShowCustomizeDialog(runner, &registry, &decoder));
  // The array starts zeroed, so this also fails if the second script never ran.
  EXPECT_EQ(kept[0], kWhite);
}

TEST_F(CustomizeTest, AnimationIsChosenOnTheTextTabAndStoredByOk) {
  struct Case {
    int radio;  // clicked; -1: none
    int button;
    std::optional<std::uint32_t> stored;
    Animation after;
  };
  // The rows build on each other: the second picks kOff but cancels, so the value 1 stored by the
  // first row must still be there.
  const Case cases[] = {
      {id::kAnimationRadio + 1, dlgid::kOk, 1u, Animation::kFast},
      {id::kAnimationRadio + 2, dlgid::kCancel, 1u, Animation::kFast},
      {id::kAnimationRadio + 2, dlgid::kOk, 2u, Animation::kOff},
      {id::kAnimationRadio, dlgid::kOk, 0u, Animation::kNormal},
  };
  // The animation is a global; the first pass needs a known start because the script checks which
  // radio is ticked on opening.
  animation = Animation::kNormal;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    FakeDialogRunner runner([&](FakeDialog& d) {
      EXPECT_FALSE(d.IsShown(id::kAnimationRadio)) << "only on the Text tab";
      // The radios stand in the order of the enum, so its number is the offset: kNormal 0, kFast
      // 1, kOff 2. The same number is what gets stored.
      EXPECT_TRUE(d.IsChecked(id::kAnimationRadio + static_cast<int>(animation)));
      d.ChooseTab(id::kTabs, kTabText - 1);
      EXPECT_TRUE(d.IsShown(id::kAnimationLabel));
      EXPECT_TRUE(d.Click(c.radio));
      d.Click(c.button);
    });
    ShowCustomizeDialog(runner, &registry, &decoder);
    EXPECT_EQ(registry.GetDword(SettingsKeyPath(""), skin::kAnimation), c.stored);
    // The global is read again from the registry, so the next pass expects the dialog to open on
    // what was really saved.
    LoadAnimation(&registry);
    EXPECT_EQ(animation, c.after);
  }
  // A stored value out of range is not taken.
  registry.SetDword(SettingsKeyPath(""), skin::kAnimation, 7);
  LoadAnimation(&registry);
  EXPECT_EQ(animation, Animation::kNormal);
}

TEST_F(CustomizeTest, SolverChoicesAreOffAtFirstTickedOnTheTextTabAndStoredByOk) {
  struct Case {
    std::vector<int> clicks;
    int button;
    SolverChoices after;
  };
  // A click flips a box, and each row starts from the state the row before it saved. The third
  // starts at {true, false}, flips both and ends at {false, true}; the fourth flips the one still
  // ticked and ends with both off.
  const Case cases[] = {
      {{id::kShowWinnability}, dlgid::kOk, {true, false}},
      {{id::kWinnableDealsOnly}, dlgid::kCancel, {true, false}},
      {{id::kWinnableDealsOnly, id::kShowWinnability}, dlgid::kOk, {false, true}},
      {{id::kWinnableDealsOnly}, dlgid::kOk, {false, false}},
  };
  solverChoices = SolverChoices{};
  LoadSolverChoices(&registry);
  EXPECT_EQ(solverChoices, SolverChoices{}) << "nothing stored: both off";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks.size() * 10 + static_cast<std::size_t>(c.button));
    // Remembers the state before the dialog opens, which its boxes must show.
    const SolverChoices before = solverChoices;
    FakeDialogRunner runner([&](FakeDialog& d) {
      EXPECT_FALSE(d.IsShown(id::kShowWinnability)) << "only on the Text tab";
      EXPECT_EQ(d.IsChecked(id::kShowWinnability), before.showWinnability);
      EXPECT_EQ(d.IsChecked(id::kWinnableDealsOnly), before.winnableDealsOnly);
      d.ChooseTab(id::kTabs, kTabText - 1);
      for (int click : c.clicks) EXPECT_TRUE(d.Click(click));
      d.Click(c.button);
    });
    ShowCustomizeDialog(runner, &registry, &decoder);
    // Cleared before loading, so a ticked choice found afterwards must come from the registry and
    // not from the pass before.
    solverChoices = SolverChoices{};
    LoadSolverChoices(&registry);
    EXPECT_EQ(solverChoices, c.after);
  }
  // A stored value other than 0 or 1 is not taken.
  registry.SetDword(SettingsKeyPath(""), skin::kShowWinnability, 2);
  LoadSolverChoices(&registry);
  EXPECT_FALSE(solverChoices.showWinnability);
  // The choices are global, so they are put back for the tests that follow in the same process.
  solverChoices = SolverChoices{};
}

TEST_F(CustomizeTest, TheTextSampleShowsTheChosenBackground) {
  NameFolder(skin::kBackground, "Background");
  AddFile("Background", "a.png");
  const std::string b = AddFile("Background", "b.png");
  // The second picture is chosen, so a sample that simply took the first of the folder would show
  // another colour.
  registry.SetString(SettingsKeyPath(""), skin::kBackground, b);
  CustomizeDialog model(&registry, &decoder);
  FakeDialog d(model);
  EXPECT_EQ(d.GetText(id::kTextSample), "Text color");

  d.ChooseTab(id::kTabs, kTabText - 1);
  ASSERT_TRUE(d.PictureOf(id::kTextSample).has_value());
  EXPECT_EQ(d.PictureOf(id::kTextSample)->PixelAt(0, 0), decoder.pictures[b].PixelAt(0, 0));

  d.ChooseTab(id::kTabs, kTabBackground - 1);
  // The new choice is not confirmed with OK, yet the sample must follow it and lose its picture.
  ASSERT_TRUE(d.Click(id::kBackgroundDefault));
  d.ChooseTab(id::kTabs, kTabText - 1);
  EXPECT_FALSE(d.PictureOf(id::kTextSample).has_value());
}

TEST_F(CustomizeTest, CellsFollowTheCardSizeOverTheTabsArea) {
  SetCardGeometryForWidth(480);  // display scale 2: cards 54 x 82
  CustomizeDialog model(&registry, &decoder);
  // The dialog is 480 wide to give the tab area the width on which the sums below are based.
  FakeDialog d(model, {480, 640});
  const Rect area = d.TabDisplayArea(id::kTabs);
  ASSERT_EQ(area.Width(), 480);
  // gap = (480 - 5 * 54) * 2/11 = 38.18...; the seventh cell is row 1, column 1.
  const int x = area.left + 111;
  // Rows start at 24 and lie 130 apart, so row 1 is at 154 and row 2 at 284.
  const int y = area.top + 154;
  EXPECT_EQ(d.ControlRect(id::kDeckPreview + 6), (Rect{x, y, x + 54, y + 82}));
  EXPECT_EQ(d.ControlRect(id::kBackgroundPreview + 6), (Rect{x, y, x + 54, y + 82}));
  // The radio begins 8 below the card's lower edge (90 - 82) and 13 in from its left edge.
  EXPECT_EQ(d.ControlRect(id::kDeckRadio + 6), (Rect{x + 13, y + 90, x + 45, y + 122}));
  // "Default" under the first column, a row further down; the text sample and "Change" at the
  // first cell.
  const int dx = area.left + 19 + 13;
  const int dy = area.top + 284 + 20;
  EXPECT_EQ(d.ControlRect(id::kDeckDefault), (Rect{dx, dy, dx + 160, dy + 40}));
  const Rect sample{area.left + 19, area.top + 24, area.left + 219, area.top + 94};
  EXPECT_EQ(d.ControlRect(id::kTextSample), sample);
  // "Change" begins 40 to the right of the sample, which is 200 wide, and has the same height of
  // 70.
  EXPECT_EQ(d.ControlRect(id::kChange),
            (Rect{sample.left + 240, sample.top, sample.left + 360, sample.top + 70}));
}

TEST(OfferedPictureTest, ExtensionsAreComparedWithoutCase) {
  // What follows the last dot decides: "a.png.txt" counts as txt and "archive.tar.gif" as gif.
  // "png" has no dot and "a." nothing after it, so neither is offered.
  const std::pair<const char*, bool> cases[] = {
      {"a.png", true}, {"a.PNG", true},      {"a.Jpg", true},  {"a.jpeg", true},
      {"a.gif", true}, {"a.tif", true},      {"a.TIFF", true}, {"a.bmp", false},
      {"png", false},  {"a.png.txt", false}, {"a.", false},    {"archive.tar.gif", true},
  };
  for (const auto& [name, offered] : cases) EXPECT_EQ(IsOfferedPicture(name), offered) << name;
}

}  // namespace
}  // namespace solvenna
