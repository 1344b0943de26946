// The view's command table and game lifecycle.
#include "catalogue/game_session.h"

#include <filesystem>
#include <system_error>

#include "catalogue/game_factory.h"
#include "catalogue/game_lists.h"
#include "framework/game.h"
#include "model/card_art.h"
#include "records/settings.h"

#include <algorithm>

namespace solvenna {

// Runs the life of the game on the table and turns commands and posted messages into calls on it.
// Commands enter through Command; those that need a new deal go through RequestDeal, which posts a
// message that HandleMessage later carries out, so the deal starts from the event loop and not
// inside the command. Open and Start both end in Install, which gives a game its size before
// anything else. CloseCurrentGame must run before a game object is dropped, or its moves in flight
// and its saved state are lost. Most members return early while game_ is null.
GameSession::GameSession(const Host& host, MessageSink* frame) : host_(host), frame_(frame) {
  // A process killed in the middle of a save leaves its temporary beside the saved game.
  RemoveLeftoverSaveTemporaries(host_.registry);
}

GameSession::~GameSession() { Shutdown(); }

GameId GameSession::CurrentId() const { return game_ ? game_->GetGameId() : kNoGame; }

// With no frame the message is dropped, so callers need no check of their own.
void GameSession::PostToFrame(int id, std::int64_t wParam, std::int64_t lParam) {
  if (frame_ != nullptr) frame_->Post(Message{id, wParam, lParam, {}});
}

// The order matters: the sizes are set before Init, and the saved game is loaded before the first
// Render. kPostCreation is posted rather than handled here, so the frame's options button and the
// title are updated once game_ is in place.
void GameSession::Install(std::unique_ptr<Game> game) {
  game_ = std::move(game);
  ApplySize(*game_);
  game_->Init();
  game_->LoadSavedGame();
  game_->Render();
  if (host_.view != nullptr) host_.view->Post(Message{msg::kPostCreation, 0, 0, {}});
}

bool GameSession::Start(GameId id) {
  if (id == kNoGame) id = gameid::kFreecell;
  std::unique_ptr<Game> game = CreateGame(id, host_);
  if (!game) game = CreateGame(gameid::kSpider, host_);
  // The last resort walks the catalogue in id order and stops at the first game the factory can
  // make. It runs only when both the wanted game and Spider failed.
  for (GameId other = kFirstGameId; !game && other <= kLastGameId; ++other) {
    game = CreateGame(other, host_);
  }
  if (!game) return false;
  Install(std::move(game));
  return true;
}

void GameSession::ApplySize(Game& game) const {
  game.SetViewSize(viewWidth_, viewHeight_);
  game.SetClientSize(clientWidth_, clientHeight_);
}

// Zeroing the view size marks that there is no separate, wider view; a size left from SetViewSize
// would otherwise reach the game with the new client size.
void GameSession::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  viewWidth_ = 0;
  viewHeight_ = 0;
  if (game_) {
    ApplySize(*game_);
    game_->Layout();
  }
}

void GameSession::SetViewSize(int width, int height) {
  viewWidth_ = width;
  viewHeight_ = height;
  // At display scale 2 the table is at most 480 pixels wide: a view of 800 gives 480, a view of
  // 400 gives 400.
  clientWidth_ = std::min(width, kTableBaseWidth * displayScale);
  clientHeight_ = height;
  if (game_) {
    ApplySize(*game_);
    game_->Layout();
  }
}

bool GameSession::SwitchTo(GameId id) {
  if (id == CurrentId()) return false;
  return Open(id);
}

// The old game is saved and destroyed before Install, so when a game is reopened under its own id,
// LoadSavedGame reads what CloseCurrentGame has just written. The final post resets the undo
// button, which still reflects the old game.
bool GameSession::Open(GameId id) {
  if (id == kNoGame) return false;
  std::unique_ptr<Game> next = CreateGame(id, host_);
  if (!next) return false;
  CloseCurrentGame();
  game_.reset();
  Install(std::move(next));
  PostToFrame(msg::kButtonState, cmd::kUndo, 0);
  return true;
}

// Moves in flight are flushed first so that the save includes them, and the save comes before
// EndGame so that it records the game still in progress. A finished game is saved but not ended
// again.
void GameSession::CloseCurrentGame() {
  if (!game_) return;
  game_->FlushMoves();
  game_->SaveGame();
  if (!game_->IsFinished()) game_->EndGame(true);
}

// The flag makes the second call harmless: kExit shuts down here, and the destructor calls again
// later. CloseCurrentGame leaves game_ set, so CurrentId still names the game to record.
void GameSession::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (!game_) return;
  CloseCurrentGame();
  AddRecentGame(host_.registry, CurrentId());
}

// The id travels in wParam and the number in lParam; a negative number asks for a random deal.
// Flushing comes first because the last move may finish the game, which decides whether the player
// is asked.
void GameSession::RequestDeal(GameId id, int number) {
  if (!game_) return;
  game_->FlushMoves();
  const int message = game_->IsFinished() ? msg::kStartDeal : msg::kAskConfirmation;
  if (host_.view != nullptr) host_.view->Post(Message{message, id, number, {}});
}

void GameSession::AfterDialog() {
  if (host_.view != nullptr) host_.view->Post(Message{msg::kAfterDialog, 0, 0, {}});
}

void GameSession::ShowRules(GameId id) {
  if (host_.help == nullptr || !game_) return;
  if (!game_->OpenRules(id) && host_.boxes != nullptr) {
    host_.boxes->Inform(MessageBoxes::kCaption, kRulesMissingText);
  }
}

void GameSession::OpenRulesFile(bool atAnchor) {
  if (atAnchor) {
    ShowRules(CurrentId());
    return;
  }
  if (host_.help == nullptr) return;
  bool shown = false;
  if (const auto dir = ReadDirValue(host_.registry, "Help")) {
    const std::string file = *dir + "/SolitaireRules.htm";
    // The error_code overload returns false on a failure instead of throwing, so an unreadable
    // folder ends in the message box below.
    std::error_code ec;
    shown = std::filesystem::is_regular_file(file, ec) && host_.help->Open(file, {});
  }
  // The player asked for the rules: say why nothing opens rather than do nothing.
  if (!shown && host_.boxes != nullptr) {
    host_.boxes->Inform(MessageBoxes::kCaption, kRulesMissingText);
  }
}

void GameSession::Command(int id) {
  if (!game_ || !game_->CanAcceptCommand()) return;
  switch (id) {
    case cmd::kMenuButton:
      game_->ToggleMenu(3);
      break;
    case cmd::kAbout:
      if (aboutDialog) aboutDialog();
      AfterDialog();
      break;
    case cmd::kDeal:
      RequestDeal(CurrentId(), -1);
      break;
    case cmd::kExit:
      Shutdown();
      PostToFrame(msg::kClose, 0, 0);
      break;
    case cmd::kRestart:
      RequestDeal(CurrentId(), game_->gameNumber);
      break;
    case cmd::kSelectGame:
      if (gameNumberDialog) {
        const int number = gameNumberDialog(game_->gameNumber);
        // A cancelled dialog or unusable input gives 0, which leaves the current deal alone.
        if (number >= 1) RequestDeal(CurrentId(), number);
      }
      AfterDialog();
      break;
    case cmd::kStatistics:
    case cmd::kOptions: {
      // A move still in flight must land before a dialog can change what it depends on.
      game_->FlushMoves();
      // Both dialogs report whether a new deal is needed. It is then dealt at once, without the
      // confirmation that RequestDeal would bring.
      const bool redeal = id == cmd::kOptions ? game_->ShowOptions() : game_->ShowStatistics();
      if (redeal) {
        game_->EndGame(false);
        game_->Deal(-1);
      }
      AfterDialog();
      break;
    }
    case cmd::kSelectPatience:
      if (selectGameDialog) {
        game_->FlushMoves();
        const GameId chosen = selectGameDialog(CurrentId());
        // The list offers every game of the catalogue; one whose family is not built yet
        // leaves the current game on the table, and the player is told so.
        if (chosen != kNoGame && chosen != CurrentId() && !SwitchTo(chosen) &&
            host_.boxes != nullptr) {
          host_.boxes->Inform(MessageBoxes::kCaption,
                              std::string(GetGameName(chosen)) + " cannot be played yet.");
        }
      }
      AfterDialog();
      break;
    case cmd::kUndo:
      game_->Undo();
      break;
    case cmd::kRedo:
      game_->Redo();
      break;
    case cmd::kHint:
      if (hintCommand) hintCommand();
      break;
    case cmd::kCustomize:
      game_->FlushMoves();
      if (customizeDialog && customizeDialog()) game_->ShowCustomize();
      AfterDialog();
      break;
    case cmd::kRules:
      OpenRulesFile(false);
      break;
    case cmd::kRulesOfThisGame:
      OpenRulesFile(true);
      break;
    case cmd::kToggleFullScreenCommand:
      PostToFrame(msg::kToggleFullScreen, 0, 0);
      break;
    default:
      break;
  }
}

void GameSession::HandleMessage(const Message& m) {
  if (!game_) return;
  switch (m.id) {
    case msg::kCommand:
      Command(static_cast<int>(m.wParam));
      break;
    case msg::kPopupState:
      game_->ToggleMenu(static_cast<int>(m.wParam));
      break;
    case msg::kButtonState:
      PostToFrame(msg::kButtonState, m.wParam, m.lParam);
      break;
    case msg::kPostCreation:
      PostToFrame(msg::kButtonState, cmd::kOptions, game_->hasOptions ? 1 : 0);
      game_->UpdateTitle();
      break;
    case msg::kAskConfirmation:
      game_->ShowConfirm(static_cast<GameId>(m.wParam), static_cast<int>(m.lParam));
      break;
    case msg::kRemoveConfirmation:
      game_->HideConfirm();
      break;
    case msg::kStartDeal:
      // Only a negative number, a random deal, is offered to the picker. If it accepts, the
      // current game must not be ended yet: the picker posts kStartDeal again with its own number,
      // and that message passes this test and deals.
      if (m.lParam < 0 && randomDealPicker && randomDealPicker(static_cast<GameId>(m.wParam))) {
        break;
      }
      game_->EndGame(false);
      game_->Deal(static_cast<int>(m.lParam));
      break;
    case msg::kSetTitle:
      // The title message is sent on whole, since PostToFrame would drop its text.
      if (frame_ != nullptr) frame_->Send(m);
      break;
    default:
      break;
  }
}

}  // namespace solvenna
