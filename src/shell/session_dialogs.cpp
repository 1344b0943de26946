// The session's dialog hooks.
#include "shell/session_dialogs.h"

#include <memory>
#include <optional>

#include "catalogue/about_dialog.h"
#include "catalogue/game_session.h"
#include "catalogue/number_dialog.h"
#include "catalogue/select_game_dialog.h"
#include "framework/game.h"
#include "platform/host.h"
#include "render/card_images.h"
#include "render/customize_dialog.h"
#include "render/table.h"

namespace solvenna {

// Fills the session's hooks with closures that run only when the session calls them. They keep the
// session, runner, registry and decoder by reference, but carry their own copy of the icon path.
void ConnectSessionDialogs(GameSession& session, DialogRunner& runner, Registry& registry,
                           const std::string& skinDir, ImageDecoder& decoder) {
  // Decoded once and kept, like every picture of the program; a missing file leaves no icons.
  auto imageList = std::make_shared<std::optional<Bitmap>>();
  const std::string imageFile = skinDir + "/builtin/imagelist.png";

  // The shared pointer lets copies of this hook use one icon cache.
  session.selectGameDialog = [&session, &runner, &registry, &decoder, imageList,
                              imageFile](GameId current) {
    // Asks whether decoding was tried, not whether it worked: a failure stores an empty Bitmap, so
    // later openings do not try the file again.
    if (!*imageList) {
      Bitmap strip;
      *imageList = decoder.Decode(imageFile, strip) ? std::move(strip) : Bitmap();
    }
    auto showRules = [&session](GameId id) { session.ShowRules(id); };
    return ShowSelectGameDialog(runner, &registry, current, &**imageList, showRules);
  };
  session.gameNumberDialog = [&runner](int currentNumber) {
    return ShowGameNumberDialog(runner, currentNumber);
  };
  session.aboutDialog = [&runner] { ShowAboutDialog(runner); };
  session.customizeDialog = [&runner, &registry, &decoder] {
    // When the dialog reports false, the reloads are skipped and the values loaded earlier stay in
    // use.
    if (!ShowCustomizeDialog(runner, &registry, &decoder)) return false;
    LoadCardBack(&registry);
    LoadTextColour(&registry);
    LoadAnimation(&registry);
    LoadSolverChoices(&registry);
    return true;
  };
}

}  // namespace solvenna
