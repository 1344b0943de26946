// Private window messages between the game, the view, the frame and the bar. The numbers are
// fixed (WM_USER + 3 ... + 17) so that every layer and every test speaks of them the same way.
#pragma once

#include <cstdint>
#include <string>

namespace solvenna {

namespace msg {
constexpr int kClose = 0x0010;    // to the frame: close the main window
constexpr int kCommand = 0x0111;  // to the view: wParam = a cmd:: id from the bar or the popup menu
constexpr int kUser = 1024;
constexpr int kPictureSetPicture = kUser + 3;     // 1027, picture preview: wParam 1, text = path
constexpr int kPictureSetTextColour = kUser + 4;  // 1028, picture preview: wParam = stored colour
constexpr int kSetTitle = kUser + 5;              // 1029, sent: text = window title
constexpr int kToggleFullScreen = kUser + 6;      // 1030, to the frame
constexpr int kPopupState = kUser + 7;            // 1031, wParam 1 show, 2 hide, 3 toggle
constexpr int kAfterDialog = kUser + 8;           // 1032
constexpr int kButtonState = kUser + 9;           // 1033, wParam command id, lParam 1 on / 0 off
constexpr int kPostCreation = kUser + 13;         // 1037, the view to itself after creating a game
constexpr int kAskConfirmation = kUser + 14;      // 1038, wParam game id, lParam game number
constexpr int kRemoveConfirmation = kUser + 15;   // 1039
constexpr int kStartDeal = kUser + 16;            // 1040, lParam game number
constexpr int kReapplyShellState = kUser + 17;    // 1041
}  // namespace msg

// Command ids of the bar and the popup menu.
namespace cmd {
constexpr int kMenuButton = 300;
constexpr int kAbout = 40003;
constexpr int kDeal = 40005;
constexpr int kExit = 40006;
constexpr int kRestart = 40008;
constexpr int kSelectGame = 40009;
constexpr int kStatistics = 40010;
constexpr int kSelectPatience = 40011;
constexpr int kOptions = 40012;
constexpr int kUndo = 40014;
// Plays again what Undo took back (keys and the popup menu; the bar has no button for it).
constexpr int kRedo = 40016;
// Shows a move of a winning line on the table (keys and the popup menu).
constexpr int kHint = 40017;
constexpr int kCustomize = 40015;
constexpr int kRules = 40022;
constexpr int kRulesOfThisGame = 40026;
constexpr int kToggleFullScreenCommand = 40027;
constexpr int kCloseMenu = 40028;
}  // namespace cmd

struct Message {
  int id = 0;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  std::string text;  // for messages that carry a text (the title, a picture path)
};

// Where a game or a window sends its private messages. Posted messages are queued and handled
// later by the event loop; sent messages are handled before Send returns.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Post(const Message& message) = 0;
  virtual void Send(const Message& message) = 0;
  // The window's picture is out of date: repaint it (without erasing) as soon as possible.
  virtual void Invalidate() {}
};

}  // namespace solvenna
