// The Customize dialog: filling the picture tabs from the skin folders, the cell layout, the
// colour chooser and storing the choices.
#include "render/customize_dialog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/card_art.h"
#include "platform/host.h"
#include "platform/registry.h"
#include "records/settings.h"
#include "render/skin.h"
#include "render/table.h"

namespace solvenna {

namespace {

// Runs a three-page dialog in which the player picks a card back, a table picture, a text colour,
// an animation speed and two solver switches. OnInit copies the current settings into members and
// fills both picture pages from folders on disk; ShowTab then shows the controls of one page, and
// OnSize lays them out in pixels. Commands change the members or mark a picture page as touched,
// and the settings are written only when Ok calls Store. Fill has to come before ShowTab opens the
// text page and before Store, because both index the lists it builds.
constexpr std::array<std::string_view, 6> kOfferedExtensions = {".jpg", ".jpeg", ".gif",
                                                                ".tif", ".tiff", ".png"};
constexpr int kColumns = 5;
// The leftover width is shared out as 5.5 gaps: half a gap before the first card, four between the
// cards and one after the last. In an area 400 wide with cards 58 wide, 110 is left over, so a gap
// is 20 and the cards start at 10, 88, 166, 244 and 322.
constexpr float kGapShare = 0.18181819f;  // 2 / 11 of the width the five cards leave

// The custom colours of the colour chooser, black at first and kept while the program runs.
CustomColours customColours{};

// The four-iterator form of std::equal also compares lengths, so ".jpg" does not match ".jpeg".
bool SameText(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The controls of one picture tab: ten radios and "Default" (one group), then the previews.
void AddPictureTab(std::vector<ControlTemplate>& controls, int firstRadio, int defaultRadio,
                   int firstPreview) {
  constexpr int kHidden = ctlstyle::kHidden;
  for (int n = 0; n < customizeid::kPictureCount; ++n) {
    const int x = 8 + (n % kColumns) * 30;
    const int y = 44 + (n / kColumns) * 40;
    // The group flag on the first radio separates this tab's radios from those of the tab before
    // it. Without it, choosing a background would clear the chosen deck.
    controls.push_back({ControlClass::kRadio, firstRadio + n, "", x, y, 8, 8,
                        kHidden | (n == 0 ? ctlstyle::kGroupStart : 0)});
  }
  // It has no group flag, so it joins the ten radios above and must directly follow them. It is
  // also not created hidden; ShowTab decides its visibility.
  controls.push_back({ControlClass::kRadio, defaultRadio, "Default", 8, 104, 40, 10});
  for (int n = 0; n < customizeid::kPictureCount; ++n) {
    const int x = 5 + (n % kColumns) * 30;
    const int y = 20 + (n / kColumns) * 40;
    // Preview n sits above radio n, five to a row: n = 7 is row 1, column 2, which puts the
    // preview at (65, 60) and its radio at (68, 84).
    controls.push_back({ControlClass::kPicture, firstPreview + n, "", x, y, 14, 20, kHidden});
  }
}

}  // namespace

bool IsOfferedPicture(std::string_view fileName) {
  // The last dot counts, so "back.old.PNG" is judged by ".PNG" and accepted, while a name without
  // a dot is refused.
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = fileName.substr(dot);
  return std::any_of(kOfferedExtensions.begin(), kOfferedExtensions.end(),
                     [extension](std::string_view known) { return SameText(known, extension); });
}

std::vector<std::string> ListOfferedPictures(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  // With an error code the iterator does not throw. A folder that cannot be opened gives an end
  // iterator and no names; an error part way through ends the loop and keeps the names found so
  // far.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    // Subfolders are skipped, as is an entry whose type cannot be read, since the call then
    // returns false.
    if (!it->is_regular_file(kind)) continue;
    std::string name = it->path().filename().string();
    if (IsOfferedPicture(name)) names.push_back(std::move(name));
  }
  // The folder's own order differs between file systems; the player sees them by name.
  std::sort(names.begin(), names.end());
  // "skins" and "skins/" must both give "skins/a.png", because Fill finds the stored choice by
  // comparing whole path strings.
  const std::string prefix = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(prefix + name);
  return paths;
}

// Fill, ShowTab, Store and OnSize treat both picture tabs alike through these ids. The "Default"
// id must directly follow the ten radio ids, because OnCommand recognises a tab's radios by that
// one range.
CustomizeDialog::CustomizeDialog(Registry* registry, ImageDecoder* decoder)
    : registry_(registry), decoder_(decoder) {
  decks_.name = skin::kDeck;
  decks_.firstRadio = customizeid::kDeckRadio;
  decks_.defaultRadio = customizeid::kDeckDefault;
  decks_.firstPreview = customizeid::kDeckPreview;
  backgrounds_.name = skin::kBackground;
  backgrounds_.firstRadio = customizeid::kBackgroundRadio;
  backgrounds_.defaultRadio = customizeid::kBackgroundDefault;
  backgrounds_.firstPreview = customizeid::kBackgroundPreview;
}

// The template is built on the first call and shared by later ones, so the returned reference
// stays valid.
const DialogTemplate& CustomizeDialog::Template() const {
  static const DialogTemplate kTemplate = [] {
    DialogTemplate t{kResourceId, "Customize", {}};
    t.controls.push_back({ControlClass::kTab, customizeid::kTabs, "", 0, 2, 160, 138});
    AddPictureTab(t.controls, customizeid::kDeckRadio, customizeid::kDeckDefault,
                  customizeid::kDeckPreview);
    AddPictureTab(t.controls, customizeid::kBackgroundRadio, customizeid::kBackgroundDefault,
                  customizeid::kBackgroundPreview);
    t.controls.push_back({ControlClass::kPicture, customizeid::kTextSample, "Text color", 5, 20, 60,
                          20, ctlstyle::kHidden});
    t.controls.push_back(
        {ControlClass::kButton, customizeid::kChange, "Change", 80, 20, 36, 20, ctlstyle::kHidden});
    t.controls.push_back({ControlClass::kLabel, customizeid::kAnimationLabel, "Animation", 5, 60,
                          60, 10, ctlstyle::kHidden});
    // The order must follow the values of Animation: OnInit turns a value into a radio id by
    // adding it to the first id, and OnCommand subtracts to get it back.
    constexpr const char* kChoices[customizeid::kAnimationChoices] = {"Normal", "Fast", "Off"};
    for (int n = 0; n < customizeid::kAnimationChoices; ++n) {
      t.controls.push_back({ControlClass::kRadio, customizeid::kAnimationRadio + n, kChoices[n], 10,
                            72 + 12 * n, 60, 10,
                            ctlstyle::kHidden | (n == 0 ? ctlstyle::kGroupStart : 0)});
    }
    t.controls.push_back({ControlClass::kCheckBox, customizeid::kShowWinnability,
                          "Show winnability", 5, 110, 120, 10, ctlstyle::kHidden});
    t.controls.push_back({ControlClass::kCheckBox, customizeid::kWinnableDealsOnly,
                          "Winnable deals only", 5, 122, 120, 10, ctlstyle::kHidden});
    t.controls.push_back(
        {ControlClass::kButton, dlgid::kOk, "Ok", 55, 144, 50, 12, ctlstyle::kDefault});
    return t;
  }();
  return kTemplate;
}

// The members are working copies. Edits stay in them until Ok, so a dialog closed in another way
// writes none of them.
void CustomizeDialog::OnInit(Dialog& dialog) {
  textColour_ = tableTextColour;
  animation_ = animation;
  dialog.SetCheck(customizeid::kAnimationRadio + static_cast<int>(animation_), true);
  solverChoices_ = solverChoices;
  dialog.SetCheck(customizeid::kShowWinnability, solverChoices_.showWinnability);
  dialog.SetCheck(customizeid::kWinnableDealsOnly, solverChoices_.winnableDealsOnly);
  dialog.AddTab(customizeid::kTabs, "Decks");
  dialog.AddTab(customizeid::kTabs, "Background");
  dialog.AddTab(customizeid::kTabs, "Text");
  Fill(dialog, decks_);
  Fill(dialog, backgrounds_);
  // The sample starts in the colour the table has now, whatever an earlier opening chose.
  dialog.SetPictureTextColour(customizeid::kTextSample, textColour_);
  // Pages of the tab control count from 0 and CustomizeTab from 1, hence the subtraction here and
  // the addition in OnTabChanged. ShowTab is called directly so that the first page's controls
  // appear without relying on a tab notification.
  dialog.SelectTab(customizeid::kTabs, kTabDecks - 1);
  ShowTab(dialog, kTabDecks);
}

// Afterwards paths and images have the same length, at most ten, and entry k belongs to radio
// firstRadio + k. ChosenIndex, ShowTab and Store rely on this.
void CustomizeDialog::Fill(Dialog& dialog, PictureTab& tab) {
  const std::string_view root = kSettingsRoot;
  // No registry or no stored value gives an empty string. An offered path is never empty, so
  // "Default" is then checked.
  const std::string current =
      registry_ == nullptr ? std::string()
                           : registry_->GetString(root, SkinValueName(tab.name)).value_or("");
  tab.paths.clear();
  tab.images.clear();
  if (const auto dir = SkinPath(registry_, tab.name)) {
    tab.paths = ListOfferedPictures(*dir);
    // The list is already sorted, so the first ten names stay.
    if (tab.paths.size() > customizeid::kPictureCount) tab.paths.resize(customizeid::kPictureCount);
  }

  bool matched = false;
  for (std::size_t k = 0; k < tab.paths.size(); ++k) {
    const int n = static_cast<int>(k);
    Bitmap picture;
    if (decoder_ != nullptr && decoder_->Decode(tab.paths[k], picture)) {
      // Each path gets an entry even when decoding fails; skipping one would shift later images
      // away from their radios.
      tab.images.emplace_back(std::move(picture));
    } else {
      tab.images.emplace_back();  // shown plain green, still a choice
    }
    dialog.SetPicture(tab.firstPreview + n, tab.images.back() ? &*tab.images.back() : nullptr);
    // Exact comparison: a stored path that is not among those offered leaves "Default" checked,
    // without altering the stored value.
    if (!matched && tab.paths[k] == current) {
      dialog.SetCheck(tab.firstRadio + n, true);
      matched = true;
    }
  }
  if (!matched) dialog.SetCheck(tab.defaultRadio, true);
  // With three pictures, radios 3 to 9 are disabled. "Default" lies outside this range and stays
  // available even when the folder is missing or empty.
  for (int n = static_cast<int>(tab.paths.size()); n < customizeid::kPictureCount; ++n) {
    dialog.Enable(tab.firstRadio + n, false);
  }
}

void CustomizeDialog::ShowTab(Dialog& dialog, int tab) {
  for (const PictureTab* pictures : {&decks_, &backgrounds_}) {
    const bool shown = (pictures == &decks_ ? kTabDecks : kTabBackground) == tab;
    for (int n = 0; n < customizeid::kPictureCount; ++n) {
      dialog.Show(pictures->firstRadio + n, shown);
      dialog.Show(pictures->firstPreview + n, shown);
    }
    dialog.Show(pictures->defaultRadio, shown);
  }
  dialog.Show(customizeid::kTextSample, tab == kTabText);
  dialog.Show(customizeid::kChange, tab == kTabText);
  dialog.Show(customizeid::kAnimationLabel, tab == kTabText);
  for (int n = 0; n < customizeid::kAnimationChoices; ++n) {
    dialog.Show(customizeid::kAnimationRadio + n, tab == kTabText);
  }
  dialog.Show(customizeid::kShowWinnability, tab == kTabText);
  dialog.Show(customizeid::kWinnableDealsOnly, tab == kTabText);
  // The background may have changed since the text page was last open, so the sample takes its
  // picture again on each visit. "Default" and a picture that failed to decode both give null.
  if (tab == kTabText) {
    const int chosen = ChosenIndex(dialog, backgrounds_);
    const auto* picture =
        chosen < 0 ? nullptr : &backgrounds_.images[static_cast<std::size_t>(chosen)];
    dialog.SetPicture(customizeid::kTextSample,
                      picture != nullptr && *picture ? &**picture : nullptr);
  }
}

// Only radios that have a path are asked, so a result other than -1 is a valid index into both
// paths and images.
int CustomizeDialog::ChosenIndex(const Dialog& dialog, const PictureTab& tab) const {
  for (std::size_t k = 0; k < tab.paths.size(); ++k) {
    if (dialog.IsChecked(tab.firstRadio + static_cast<int>(k))) return static_cast<int>(k);
  }
  return -1;
}

void CustomizeDialog::OnTabChanged(Dialog& dialog, int id, int page) {
  if (id != customizeid::kTabs || page < 0 || page >= kTabText) return;
  ShowTab(dialog, page + 1);
}

void CustomizeDialog::OnCommand(Dialog& dialog, int id) {
  for (PictureTab* tab : {&decks_, &backgrounds_}) {
    // Clicking "Default" counts as a pick too; that is how a stored picture gets replaced by an
    // empty path.
    if (id >= tab->firstRadio && id <= tab->defaultRadio) tab->picked = true;
  }
  if (id >= customizeid::kAnimationRadio &&
      id < customizeid::kAnimationRadio + customizeid::kAnimationChoices) {
    animation_ = static_cast<Animation>(id - customizeid::kAnimationRadio);
  }
  if (id == customizeid::kShowWinnability) {
    solverChoices_.showWinnability = dialog.IsChecked(id);
  }
  if (id == customizeid::kWinnableDealsOnly) {
    solverChoices_.winnableDealsOnly = dialog.IsChecked(id);
  }
  if (id == customizeid::kChange) {
    // The chooser works on a copy, so textColour_ keeps its value when the call returns false.
    Colour colour = textColour_;
    if (dialog.ChooseColour(colour, customColours)) {
      textColour_ = colour;
      dialog.SetPictureTextColour(customizeid::kTextSample, textColour_);
    }
    return;
  }
  if (id == dlgid::kOk) {
    // Store reads the radios through the dialog, so it runs before the dialog is ended.
    Store(dialog);
    dialog.End(dlgid::kOk);
    return;
  }
  DialogModel::OnCommand(dialog, id);
}

void CustomizeDialog::Store(const Dialog& dialog) {
  stored_ = true;
  const std::string root(kSettingsRoot);
  // Without the settings root nothing is written; the key is not created here.
  if (registry_ == nullptr || !registry_->KeyExists(root)) return;
  Registry::Batch batch(registry_);
  // A tab the player did not touch keeps its choice, even one that is not among the pictures
  // offered now (from another folder, or an eleventh file).
  for (const PictureTab* tab : {&decks_, &backgrounds_}) {
    if (!tab->picked) continue;
    const int chosen = ChosenIndex(dialog, *tab);
    // "Default" is stored as an empty string, which ChosenPicturePath reports as no choice.
    const std::string path =
        chosen < 0 ? std::string() : tab->paths[static_cast<std::size_t>(chosen)];
    // The name carries the suffix of the current picture scale where the value takes one, so at
    // scale 3 the deck goes to "Deck-S3". The background has one name for all scales.
    registry_->SetString(root, SkinValueName(tab->name), path);
  }
  SaveTextColour(registry_, textColour_);
  SaveAnimation(registry_, animation_);
  SaveSolverChoices(registry_, solverChoices_);
}

// The new size is not used directly; the tab control's display area is the base of the layout.
// These pixel positions replace the template's for the page controls, while the tab control and Ok
// are not moved here.
void CustomizeDialog::OnSize(Dialog& dialog, int, int) {
  const Rect area = dialog.TabDisplayArea(customizeid::kTabs);
  const int s = displayScale;
  const int cw = cardWidth;
  const int ch = cardHeight;
  const float gap = static_cast<float>(area.Width() - kColumns * cw) * kGapShare;
  auto cell = [&](int row, int column) {
    const float c = static_cast<float>(column);
    // Rows lie a card height plus 24 units apart, starting 12 units down. A radio begins 4 units
    // below its card and is 16 high, which leaves 4 units before the next row.
    const float r = static_cast<float>(row);
    return Point{area.left + static_cast<int>(gap * (c + 0.5f) + static_cast<float>(cw) * c),
                 area.top + static_cast<int>(static_cast<float>(24 * s) * (r + 0.5f) +
                                             static_cast<float>(ch) * r)};
  };
  auto place = [&dialog](int id, int x, int y, int w, int h) {
    dialog.MoveControl(id, Rect{x, y, x + w, y + h});
  };
  for (const PictureTab* tab : {&decks_, &backgrounds_}) {
    for (int n = 0; n < customizeid::kPictureCount; ++n) {
      const Point at = cell(n / kColumns, n % kColumns);
      place(tab->firstPreview + n, at.x, at.y, cw, ch);
      place(tab->firstRadio + n, at.x + cw / 2 - 7 * s, at.y + ch + 4 * s, 16 * s, 16 * s);
    }
    // Row 2 holds no cards; its first cell only serves to align "Default" under the first column.
    const Point low = cell(2, 0);
    place(tab->defaultRadio, low.x + cw / 2 - 7 * s, low.y + 10 * s, 80 * s, 20 * s);
  }
  const Point first = cell(0, 0);
  place(customizeid::kTextSample, first.x, first.y, 100 * s, 35 * s);
  place(customizeid::kChange, first.x + 120 * s, first.y, 60 * s, 35 * s);
  const int row = 20 * s;
  place(customizeid::kAnimationLabel, first.x, first.y + 50 * s, 120 * s, row);
  for (int n = 0; n < customizeid::kAnimationChoices; ++n) {
    place(customizeid::kAnimationRadio + n, first.x + 10 * s, first.y + 50 * s + (n + 1) * row,
          110 * s, row);
  }
  // The checks start one row past the last animation radio plus a small space. At scale 1 the
  // label is at 50, the radios at 70, 90 and 110, and the checks at 136 and 156, measured from the
  // first cell.
  const int checks = first.y + 50 * s + (customizeid::kAnimationChoices + 1) * row + 6 * s;
  place(customizeid::kShowWinnability, first.x, checks, 180 * s, row);
  place(customizeid::kWinnableDealsOnly, first.x, checks + row, 180 * s, row);
}

// The result is read after Run returns. It is false unless Ok was pressed, since only Store sets
// the flag.
bool ShowCustomizeDialog(DialogRunner& runner, Registry* registry, ImageDecoder* decoder) {
  CustomizeDialog model(registry, decoder);
  runner.Run(model);
  return model.Stored();
}

}  // namespace solvenna
