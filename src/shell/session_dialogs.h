// Connects the view's game session to the dialogs of the shell: select-game, game number,
// Customize and About.
#pragma once

#include <string>

namespace solvenna {

class DialogRunner;
class GameSession;
class ImageDecoder;
class Registry;

// Sets the four dialog hooks of `session`. The dialogs run through `runner`; the select-game
// dialog takes its icons from `skinDir` + "/builtin/imagelist.png" (decoded once, at its first
// opening) and opens the rules of a game through the session's current game. After Customize
// was confirmed the card back and the text colour are already reloaded when the hook returns
// true, so the session's redraw shows the new look. Every argument must outlive the session.
void ConnectSessionDialogs(GameSession& session, DialogRunner& runner, Registry& registry,
                           const std::string& skinDir, ImageDecoder& decoder);

}  // namespace solvenna
