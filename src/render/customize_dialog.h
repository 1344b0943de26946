// The Customize dialog (template 127): the card back and the table picture chosen among the
// pictures of the skin's folders, the colour of the table's text and how fast cards move.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialog.h"
#include "framework/game.h"
#include "platform/bitmap.h"
#include "render/table.h"

namespace solvenna {

class ImageDecoder;
class Registry;

namespace customizeid {
constexpr int kTabs = 1028;
constexpr int kPictureCount = 10;  // previews per picture tab
// Decks: radios 101..110 under previews 201..210, and "Default".
constexpr int kDeckRadio = 101;
constexpr int kDeckDefault = 111;
constexpr int kDeckPreview = 201;
// Background: radios 601..610 under previews 701..710, and "Default".
constexpr int kBackgroundRadio = 601;
constexpr int kBackgroundDefault = 611;
constexpr int kBackgroundPreview = 701;
// Text: the sample over the chosen background and the button that opens the colour chooser.
constexpr int kTextSample = 6000;
constexpr int kChange = 6001;
// Animation: its label and the radios Normal, Fast, Off (in the order of the Animation values).
constexpr int kAnimationLabel = 6002;
constexpr int kAnimationRadio = 6003;
constexpr int kAnimationChoices = 3;
// What the solver does on the table: two check boxes under Animation.
constexpr int kShowWinnability = 6006;
constexpr int kWinnableDealsOnly = 6007;
}  // namespace customizeid

// The tabs in order, numbered from 1.
enum CustomizeTab : int { kTabDecks = 1, kTabBackground = 2, kTabText = 3 };

// Whether a file name has one of the picture extensions the dialog offers (.jpg, .jpeg, .gif,
// .tif, .tiff, .png in any case).
bool IsOfferedPicture(std::string_view fileName);
// The offered pictures of folder `dir` by file name, each as dir + "/" + name; empty when the
// folder cannot be listed.
std::vector<std::string> ListOfferedPictures(const std::string& dir);

class CustomizeDialog final : public DialogModel {
 public:
  static constexpr int kResourceId = 127;

  // `decoder` may be null: the previews then show no pictures.
  CustomizeDialog(Registry* registry, ImageDecoder* decoder);

  const DialogTemplate& Template() const override;
  void OnInit(Dialog& dialog) override;
  void OnCommand(Dialog& dialog, int id) override;
  void OnTabChanged(Dialog& dialog, int id, int page) override;
  void OnSize(Dialog& dialog, int width, int height) override;

  // True once "Ok" has stored the choices.
  bool Stored() const { return stored_; }
  Colour TextColour() const { return textColour_; }
  Animation ChosenAnimation() const { return animation_; }
  const SolverChoices& ChosenSolverChoices() const { return solverChoices_; }

 private:
  struct PictureTab {
    std::string_view name;  // of the skin folder and of the choice alike
    int firstRadio = 0;
    int defaultRadio = 0;
    int firstPreview = 0;
    std::vector<std::string> paths;             // of the offered pictures, by radio
    std::vector<std::optional<Bitmap>> images;  // decoded, by radio
    bool picked = false;                        // the player chose a radio on this tab
  };

  void Fill(Dialog& dialog, PictureTab& tab);
  void ShowTab(Dialog& dialog, int tab);
  // The offered picture whose radio is chosen; -1 for "Default".
  int ChosenIndex(const Dialog& dialog, const PictureTab& tab) const;
  void Store(const Dialog& dialog);

  Registry* registry_;
  ImageDecoder* decoder_;
  PictureTab decks_;
  PictureTab backgrounds_;
  Colour textColour_ = 0;
  Animation animation_ = Animation::kNormal;
  SolverChoices solverChoices_;
  bool stored_ = false;
};

// Runs the dialog; true when "Ok" stored the choices (the table's look must then be reloaded).
bool ShowCustomizeDialog(DialogRunner& runner, Registry* registry, ImageDecoder* decoder);

}  // namespace solvenna
