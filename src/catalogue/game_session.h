// What the view window does with its game, free of any toolkit: creating and switching games,
// the command table, the private messages, and closing a game without losing it. The desktop view
// and the headless driver both run one session.
#pragma once

#include <functional>
#include <memory>

#include "platform/host.h"
#include "records/game_catalogue.h"

namespace solvenna {

class Game;

class GameSession {
 public:
  // Said when the rules page cannot be shown (missing, unreadable, or no viewer).
  static constexpr char kRulesMissingText[] = "The rules page cannot be found.";

  // `host.view` must route the messages posted to it back into HandleMessage (later, from the
  // event loop); `frame` receives the frame's messages (title, button states, full screen, close).
  // Clears the save folder of the temporaries a killed process left there.
  GameSession(const Host& host, MessageSink* frame);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Start-up: the given game (Freecell when 0), else Spider, else the first game that can be made.
  bool Start(GameId id);
  // Replaces the current game by `id`; the new game is made first, so a failure keeps the old one
  // on the table, still in progress. The same id changes nothing.
  bool SwitchTo(GameId id);
  // Like SwitchTo, but also replaces a game by a fresh object of the same id.
  bool Open(GameId id);
  // The view's client area; applied to every game before it lays itself out.
  void SetClientSize(int width, int height);
  // The view's size when the table may be narrower than it: the table is 240 pixels times the
  // display scale wide (the whole view when that is narrower), as high as the view, and centred.
  // Also after a change of the display scale: the game is laid out again.
  void SetViewSize(int width, int height);
  // Flushes, saves, and ends a game in progress uncounted.
  void CloseCurrentGame();
  // Leaving the program: closes the game once and records it as the most recent one.
  void Shutdown();

  // A command of the bar or the popup menu (dropped while an overlay is open).
  void Command(int id);
  // A private message posted to the view.
  void HandleMessage(const Message& message);
  // FlushMoves, then confirmation when a game is in progress, else the deal at once.
  void RequestDeal(GameId id, int number);

  Game* CurrentGame() const { return game_.get(); }
  GameId CurrentId() const;
  // Opens the rules page at the section of `id`; says so in a box when it cannot be shown.
  void ShowRules(GameId id);

  // Dialogs owned by the shell; unset ones make their commands do nothing.
  std::function<GameId(GameId current)> selectGameDialog;
  std::function<int(int currentNumber)> gameNumberDialog;
  std::function<void()> aboutDialog;
  // Runs the Customize dialog; true when the look changed.
  std::function<bool()> customizeDialog;
  // The hint command; unset: it does nothing.
  std::function<void()> hintCommand;
  // Offered every random deal of game `id` once it may start (after any confirmation): true when
  // it takes the deal over and will post msg::kStartDeal with the number it chose itself; unset
  // or false: the deal starts at once.
  std::function<bool(GameId id)> randomDealPicker;

 private:
  void Install(std::unique_ptr<Game> game);
  void PostToFrame(int id, std::int64_t wParam, std::int64_t lParam);
  void AfterDialog();
  void OpenRulesFile(bool atAnchor);

  Host host_;
  MessageSink* frame_;
  void ApplySize(Game& game) const;

  int clientWidth_ = 240;
  int clientHeight_ = 268;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  std::unique_ptr<Game> game_;
  bool shutDown_ = false;
};

}  // namespace solvenna
