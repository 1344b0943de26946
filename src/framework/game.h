// The game contract: every game is a class derived from Game (or StatsGame) that supplies its
// piles, layout, deal and rules by overriding the operations below. The framework turns stylus
// events into moves, plays every move on the timer, keeps the undo history, saves and restores
// the game in progress and decides when a game is over.
//
// Adding a game: (1) the family unit in src/games/ (only for a new family), (2) one row of the
// factory table, (3) one section of the rules page, (4) rows in the test tables.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/move.h"
#include "framework/undo_stack.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/bitmap.h"
#include "platform/host.h"

namespace solvenna {

class DragMove;

class Game {
 public:
  static constexpr int kSaveTag = 2;
  static constexpr int kFlushLimit = 1000;
  static constexpr int kDragThreshold = 4;     // pixels along one axis
  static constexpr int kDragThresholdSum = 6;  // |dx| + |dy| must exceed this
  static constexpr int kMaxDropCandidates = 10;

  Game(const Host& host, std::int32_t id);
  virtual ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // --- Drawing -------------------------------------------------------------------------------
  // Redraws the back buffer at the client size: background, piles, overlay, open popup or box.
  virtual void Render();
  // Texts and marks over the piles (scores, time). Nothing in the base.
  virtual void DrawOverlay(Bitmap& target);
  virtual void DrawPiles(Bitmap& target);
  // The screen image: the back buffer with the end-of-game display over it while one runs.
  virtual void Paint(Bitmap& screen);

  // --- Layout --------------------------------------------------------------------------------
  // Games create, add and lay out their piles, then call the base (finds the transit pile,
  // renders).
  virtual void Init();
  // The view calls this on every resize: piles with kKeepInside are lifted above the bottom.
  virtual void Layout();
  void SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  // --- Identity ------------------------------------------------------------------------------
  virtual std::string GetName() const;
  virtual std::int32_t GetGameId() const { return gameId; }
  // The title: the first 12 characters of the name ("..": longer), then " (number)".
  std::string TitleText() const;
  void UpdateTitle();
  // Opens the rules page at this game's section through the help viewer.
  bool OpenRules(std::int32_t id) const;

  // --- State ---------------------------------------------------------------------------------
  virtual bool IsFinished() const { return !inProgress; }
  virtual bool HasPendingMoves() const { return !pending.empty(); }
  // Every game defines when it is won.
  virtual bool IsWon() = 0;
  // False when the game can tell that no move is left.
  virtual bool HasMovesLeft() { return true; }

  // --- Deal ----------------------------------------------------------------------------------
  // The game's deal: clear, CreateDeck, faces, Shuffle, queue the deal moves, then BeginDeal
  // with the seed. Returns the seed.
  virtual int Deal(int number) = 0;

  // --- Input hooks ---------------------------------------------------------------------------
  virtual void OnPilePressed(Pile* pile, int index);
  virtual void OnPileTapped(Pile* pile, int index);
  virtual void OnPileHeld(Pile* pile, int index);
  virtual void OnPileDoubleTapped(Pile* pile, int index);
  // Lifts cards index..top of `pile` into the transit pile; false refuses the drag.
  virtual bool BeginDrag(Pile* pile, int index, int x, int y);
  // Decides where the dragged cards go: `target` when the rule allows, else back to the source.
  virtual void DropOn(Pile* target);
  virtual void DragTo(int x, int y);
  virtual bool StartDragAt(int x, int y);
  virtual void Drop();
  virtual void OnStylusDown(int x, int y);
  virtual void OnStylusHold(int x, int y);
  virtual void OnStylusUp(int x, int y);
  virtual void OnStylusDoubleTap(int x, int y);
  virtual void OnStylusMove(int x, int y);
  // Sends a drag in progress back to its source (a lost stylus grab, a flush, a new press).
  void CancelDrag();
  bool IsDragging() const { return dragging; }

  // --- Rule checks ---------------------------------------------------------------------------
  virtual bool CanDrop(Pile* target, Pile* transitPile);
  virtual bool CanDrag(Pile* pile, int index);
  virtual bool TryMove(Pile* transitPile, Pile* from, Pile* to);
  // May `card` (the lowest of the moved cards), coming from a pile of kind `fromKind`, go on
  // `target`?
  virtual bool CanPlace(int fromKind, const Card* card, Pile* target);

  // --- Automatic moves -----------------------------------------------------------------------
  // Runs when the queue has drained during a game; queues at most one move.
  virtual void AutoMoves();
  virtual bool IsSafeAutoPlay(int rank, int suit);
  Pile* FindTarget(int* start, Pile* pile, int index, int mask);
  bool AutoMoveCard(Pile* pile, int index, int mask, bool automatic);
  bool AutoPlayAny(int sourceMask, int targetMask);
  bool CanAutoPlayAny(int sourceMask, int targetMask);
  bool AllEmpty(int mask) const;

  // --- Timer and moves -----------------------------------------------------------------------
  virtual void OnTimer();
  // Plays every pending move to its end at once (at most kFlushLimit steps), nothing drawn.
  virtual void FlushMoves();
  virtual void OnMoveFinished(Move* move);
  void QueueMove(std::unique_ptr<Move> move);
  virtual void Undo();
  // Plays again, as the group it was, the newest action Undo took back. A new recorded move,
  // a deal, a restart and a load leave nothing to redo.
  virtual void Redo();
  bool CanRedo() const { return undo.CanRedo(); }
  std::int64_t ElapsedSeconds() const;

  // --- End of game ---------------------------------------------------------------------------
  virtual void EndGame(bool uncounted);
  virtual void CheckGameOver();
  // Queues the win or lose display.
  virtual void ShowResult(bool won);
  // Ends a waiting result display; false while the popup menu or the confirmation box is open.
  virtual bool CanAcceptCommand();
  bool IsShowingResult() const;

  // --- Options, statistics, look -------------------------------------------------------------
  // True when the options changed so that a new deal must start.
  virtual bool ShowOptions();
  virtual bool ShowStatistics();
  // After the player changed the card back, background or text colour: redraw everything.
  virtual void ShowCustomize();
  virtual void LoadOptions();
  virtual void SaveOptions();
  virtual void CheckBestTime() {}

  // --- Saving --------------------------------------------------------------------------------
  // The saved-game file of this game, empty when the settings name no save folder.
  std::string SaveFilePath() const;
  virtual bool WriteState(BinaryWriter& out);
  virtual bool ReadState(BinaryReader& in);
  virtual bool SaveGame();
  virtual bool LoadSavedGame();

  // --- Overlays (popup menu, confirmation box) -----------------------------------------------
  void ShowConfirm(std::int32_t id, int number);
  void HideConfirm();
  // 1 open, 2 close, 3 toggle.
  void ToggleMenu(int mode);
  bool IsMenuOpen() const { return overlay_ == Overlay::kMenu; }
  bool IsConfirmOpen() const { return overlay_ == Overlay::kConfirm; }

  // --- Piles ---------------------------------------------------------------------------------
  void AddPile(Pile* pile);
  Pile* HitPile(int x, int y) const;
  int PileIndex(const Pile* pile) const;
  const Bitmap& BackBuffer() const { return backBuffer_; }
  const Host& GetHost() const { return host_; }
  // Takes the cards now on the table as the ones every later move must keep (done by each deal
  // and load; tools that rebuild a position call it again).
  void TakeCardCensus();
  // True when the table holds exactly the cards of the census.
  bool CardsMatchCensus() const;
  // Texts the last Render drew over the table (scores, time), for tools and tests.
  const std::vector<std::string>& OverlayTexts() const { return overlayTexts_; }

  std::vector<Pile*> piles;
  Pile* transit = nullptr;
  std::deque<std::unique_ptr<Move>> pending;
  UndoStack undo;
  std::int32_t bufferWidth = 0;
  std::int32_t bufferHeight = 0;
  MessageSink* view = nullptr;
  bool inProgress = false;
  std::int32_t gameId = 0;
  bool autocomplete = true;
  std::int64_t clockStart = -1;
  std::int64_t lastTick = 0;
  std::int32_t savedSeconds = 0;
  bool timing = false;
  std::int32_t gameNumber = -1;
  std::int32_t downX = 0;
  std::int32_t downY = 0;
  bool dragging = false;
  Pile* downPile = nullptr;
  std::int32_t saveTag = kSaveTag;
  bool hasOptions = false;
  bool kingsOnly = false;
  // Decks in the game: a saved pile may hold at most 52 x decks cards, each id at most `decks`
  // times.
  std::int32_t decks = 1;

 protected:
  // The base part of every deal, after the game queued its deal moves.
  void BeginDeal(int seed);
  // Game state beyond the piles, appended after them in the saved game. ReadTrailer parses and
  // checks it without changing the game; ApplyTrailer takes it over once the whole file was read.
  virtual void WriteTrailer(BinaryWriter&) {}
  virtual bool ReadTrailer(BinaryReader&) { return true; }
  virtual void ApplyTrailer() {}
  // Records a text drawn by DrawOverlay (kept for OverlayTexts).
  void NoteOverlayText(std::string text) { overlayTexts_.push_back(std::move(text)); }
  std::int64_t Now() const;
  Registry* Settings() const { return host_.registry; }
  // The settings key of this game.
  std::string SettingsKey() const;
  DragMove* FrontDrag() const;

 private:
  enum class Overlay { kNone, kMenu, kConfirm };
  // One step of the move at the front; true when it finished (and was recorded or deleted).
  bool StepFront();
  void FinishFront();
  // Finishing a step of Redo: the recorded move goes through OnMoveFinished and back into the
  // history; after the group's last step the state words from before the undo are taken back.
  void FinishRedo(std::unique_ptr<Move> move);
  // An inverse Undo queued has played: it joins the group it reverses.
  bool KeepForRedo(std::unique_ptr<Move>& move);
  void ForgetRedo();
  std::shared_ptr<const RedoSnapshot> TakeRedoSnapshot();
  // Sets the game's state words and its piles as they were.
  void RestoreRedoSnapshot(const RedoSnapshot& snapshot);
  void Invalidate();

  Host host_;
  Bitmap backBuffer_;
  int clientWidth_ = 240;
  int clientHeight_ = 268;
  Overlay overlay_ = Overlay::kNone;
  std::int32_t confirmGameId_ = 0;
  int confirmNumber_ = -1;
  bool inTimer_ = false;
  // The group Undo is taking back while its inverses play; the count of inverses still to play.
  RedoGroup undoing_;
  std::size_t undoingLeft_ = 0;
  std::vector<const Move*> undoingInverses_;
  std::vector<std::string> overlayTexts_;
  std::vector<int> census_;  // copies of each card id on the table; empty: not taken
};

// A game that keeps win/loss statistics: a counted end records the result under the game's
// settings key and in the session counters.
class StatsGame : public Game {
 public:
  using Game::Game;

  void EndGame(bool uncounted) override;
  bool ShowStatistics() override;
  virtual std::int32_t GetSessionWins() const { return sessionWins; }
  virtual std::int32_t GetSessionLosses() const { return sessionLosses; }

  std::int32_t sessionWins = 0;
  std::int32_t sessionLosses = 0;

 protected:
  // The key the statistics are stored under (the game's name unless a game splits them).
  virtual std::string StatsKeyName() const { return GetName(); }
};

}  // namespace solvenna
