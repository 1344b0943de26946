// The game contract: every game is a class derived from Game (or StatsGame) that supplies its
// piles, layout, deal and rules by overriding the operations below. The framework turns stylus
// events into moves, plays every move on the timer, keeps the undo history, saves and restores
// the game in progress and decides when a game is over.
//
// A family is written in the shared vocabulary (docs/converting-a-family.md shows each shape):
//   piles      a PileGroup table given to AddPileGroups; PlaceOf / InGroup answer "which group,
//              which index" (model: framework/pile_groups.h)
//   rules      Build::AlternateDown, Build::SameSuitDown, ..., Foundation::SuitUpFrom(kAce),
//              pile.IsSequence(index, build) (model/rules.h)
//   deal       ClearPiles, FillStock, QueueDeal with a DealPattern, BeginDeal
//   automatic  TurnUpFaceDownTop, AutoPlayAny with IsSafeAutoPlay, AutoMoveCard
//   trailer    words declared in `trailer` (framework/trailer.h), ranges checked on loading
//   variants   a constexpr table of rows; the constructor takes its row from the factory
//
// Adding a game, every place that changes:
//   1. the family unit src/games/<family>.h/.cpp (only for a new family; a variant of an
//      existing family is one more row of its variant table), and for a new unit its line in
//      src/CMakeLists.txt (solvenna_games);
//   2. one row of the factory table src/catalogue/game_factory.cpp
//      ({gameid::kX, &MakeVariant<FamilyGame, gameid::kX>}, plus the family's include);
//   3. the catalogue row in src/records/game_catalogue.cpp if the id is new (name, category,
//      rating, help anchor);
//   4. one section of the rules page resources/help/SolitaireRules.htm, at the row's anchor;
//   5. rows in the test tables: the family's driver test tests/cli/<family>_play_test.cpp (a new
//      file is listed in tests/cli/CMakeLists.txt), the options table of
//      tests/games/patience_options_test.cpp when the game has the Autocomplete dialog, and
//      tests/games/stats_only_games_test.cpp for a game without options; the catalogue and
//      property tests walk every playable id by themselves.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/move.h"
#include "framework/pile_groups.h"
#include "framework/table_look.h"
#include "framework/trailer.h"
#include "framework/undo_stack.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/bitmap.h"
#include "platform/host.h"

namespace solvenna {

class CardMove;
class DragMove;
class FlipMove;
class LandingDealMove;
class PileTransferMove;

// The shape of a deal from the stock onto a list of piles (see Game::QueueDeal).
enum class DealShape : std::uint8_t {
  kRounds,       // `passes` rounds over all the targets, left to right
  kTriangle,     // pass p deals to targets p..n-1: target j gets j + 1 cards
  kAlternating,  // like kRounds, face down on even passes and up on odd ones
};

struct DealPattern {
  DealShape shape = DealShape::kRounds;
  int passes = 1;
  // Face of each card as it lands (face::kUp, face::kDown, face::kKeep); kAlternating: face::kUp
  // starts face up instead of down.
  int landingFace = face::kKeep;
  // Cards dealt in all; -1: until the passes end or the source runs out.
  int count = -1;
  int ticks = 4;
  // Face each card is turned to as it leaves the source, so that it flies that way
  // (face::kKeep: as it lay).
  int leaveFace = face::kKeep;
};

// The extension of saved-game files in the save folder.
inline constexpr char kSavedGameExtension[] = ".sav";
// Start-up: removes the temporaries that a process killed while saving left in the save folder
// the settings name.
void RemoveLeftoverSaveTemporaries(const Registry* registry);

// How cards move: at the games' own pace, twice as fast, or landing at once.
enum class Animation : int { kNormal = 0, kFast = 1, kOff = 2 };
// The player's choice (Customize); read by every game's timer.
extern Animation animation;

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
  // The same image without a copy of the table while no end display is drawn: the back buffer
  // itself, else the composed image, kept until the next call. The window paints from it.
  const Bitmap& Screen();
  // Where the running win or lose display lies, in table coordinates: its records over its
  // pictures, on a free part of the table (empty when none runs or it has nothing to show).
  Rect EndDisplayPlace();

  // --- Layout --------------------------------------------------------------------------------
  // Games create, add and lay out their piles, then call the base (finds the transit pile,
  // renders).
  virtual void Init();
  // The view calls this on every resize (and after a change of the display scale): the game's
  // own placement (Init) runs again at the current scale and table size, OnLayout lets the game
  // move piles as its rules keep them, piles with kKeepInside are lifted above the bottom, and the
  // fans are fitted. Every layout starts from the placement, so nothing stays where an earlier,
  // smaller table pushed it.
  virtual void Layout();
  // The table the game is laid out on: its own formulas see this as the client area.
  void SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // The view the table is shown in, when it is larger than the table: the back buffer covers the
  // whole view, its background the whole of it, and the table lies centred across it. Until this
  // is set the view is the table.
  void SetViewSize(int width, int height);
  // Where the table's (0, 0) lies in the back buffer: stylus points are table coordinates, so a
  // view subtracts this from its own.
  Point TableOrigin() const;
  // Tightens every fan that would reach the next pile below it (right of it, for a rightward fan)
  // or the edge of the table, so that its top card stays whole and visible. Run after every move,
  // layout and before every drawing; drawing and hit testing read the same steps.
  void FitFans();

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
  // The opening deal (with the automatic moves that follow it) is still being laid out.
  bool IsDealing() const { return openingDeal_ && !pending.empty(); }
  // Lands every card of the opening deal and its automatic moves at once.
  void FinishOpeningDeal();
  // Every game defines when it is won.
  virtual bool IsWon() = 0;
  // False when the game can tell that no move is left.
  virtual bool HasMovesLeft() { return true; }

  // --- Deal ----------------------------------------------------------------------------------
  // The game's deal: clear, fill the stock, shuffle, queue the deal moves, then BeginDeal with
  // the seed. Returns the seed.
  virtual int Deal(int number) = 0;
  // Deal helpers, for a Deal written as "fill the stock, deal it by a pattern, BeginDeal":
  //   ClearPiles();
  //   const int seed = FillStock(stock, number);
  //   QueueDeal(stock, PilesOf(columns), {.passes = 7, .landingFace = face::kUp});
  //   BeginDeal(seed);
  // Empties every pile of the game.
  void ClearPiles();
  // Fills `stock` with `deckCount` decks (the game's `decks` when 0), every card face down
  // unless `faceUp`, shuffled for deal `number`; returns the seed.
  int FillStock(Pile& stock, int number, int deckCount = 0, bool faceUp = false);
  // Queues the deal move of `pattern` from `source` onto `targets` (a LandingDealMove or one of
  // its shapes: not recorded, starts the clock), returned for a family that sets more on it.
  LandingDealMove* QueueDeal(Pile& source, std::vector<Pile*> targets, const DealPattern& pattern);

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
  // A key for the open popup menu or confirmation box; false when neither is open.
  bool OnOverlayKey(OverlayKey key);

  // --- Rule checks ---------------------------------------------------------------------------
  // Three levels, from the widest to the narrowest; a family overrides the narrowest that says
  // its rule:
  //   CanPlace  the placement rule of one card: may `card` (the lowest of the moved cards),
  //             coming from a pile of kind `fromKind`, go on `target`? Every family overrides
  //             it; FindTarget, AutoMoveCard and AutoPlayAny ask it too, so a tap and automatic
  //             play follow the same rule as a drop.
  //   TryMove   the whole drop of the carried cards from `from` onto `to`: the base asks
  //             CanPlace for the lowest card. Override it for rules about the number of cards
  //             ("foundations take one card at a time", a supermove limit) or about the source
  //             pile, then call CanPlace.
  //   CanDrop   chooses among the piles the released cards overlap: the largest overlap that
  //             CanDrop allows wins (none allowed: the first pile overlapped), then TryMove
  //             decides. The base allows every pile, so the largest overlap wins even where it
  //             refuses the cards; override it with the placement rule (Spider, the pairing
  //             games) where a drop across two piles should land on the one that takes them.
  // CanDrag decides whether cards index..top may be lifted (a run: pile.IsSequence).
  virtual bool CanDrop(Pile* target, Pile* transitPile);
  virtual bool CanDrag(Pile* pile, int index);
  virtual bool TryMove(Pile* transitPile, Pile* from, Pile* to);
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
  // Queues the turn of the face-down top card of the first pile of group `group` (in pile
  // order) that has one, and returns the move (to tag or flag it), or null when none has one.
  FlipMove* TurnUpFaceDownTop(int group);

  // --- Timer and moves -----------------------------------------------------------------------
  virtual void OnTimer();
  // Plays every pending move to its end at once (at most kFlushLimit steps), nothing drawn.
  virtual void FlushMoves();
  // Called once for every move that finished (played or undone) before it is recorded. The
  // framework's part runs first and cannot be skipped: a move with `startsClock` starts the
  // clock. Then the family's OnMoveDone hook runs.
  void OnMoveFinished(Move* move);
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
  // Would ReadState take `bytes`? Parses and checks them as a load would, changing nothing.
  bool AcceptsSavedGame(const std::vector<std::uint8_t>& bytes);
  // Lands every move underway (a drag goes back), then replaces the saved game. A position that
  // cannot be written, or would not read back, leaves the older file in place and the player is
  // told; a finished game's empty record that cannot be written removes the older file instead,
  // so that a counted game can never be resumed.
  virtual bool SaveGame();
  // A saved game that cannot be read is kept aside and the table left empty, not in progress.
  virtual bool LoadSavedGame();
  // The most copies of one card the game's deck holds: no table, saved or built, has more.
  int MostCopiesOfACard() const { return decks > 1 ? decks : 1; }

  // --- Search copies ---------------------------------------------------------------------------
  // A copy of a game that the solver plays moves on: it draws and fits nothing and never ends (a
  // won or blocked table stays in progress, no result is recorded), so that positions can be set
  // and tried over and over.
  void MakeSearchCopy() { searchCopy_ = true; }
  bool IsSearchCopy() const { return searchCopy_; }
  // The game's own state words beyond the piles (scores, redeal counts), as a saved game holds
  // them; SetStateWords takes words StateWords wrote (false, nothing changed: they do not read).
  std::vector<std::uint8_t> StateWords();
  bool SetStateWords(const std::vector<std::uint8_t>& words);
  // For each state word (32 bits each, in order): does it only keep a score now, so that the
  // solver may take tables that differ only there for one?
  std::vector<bool> ScoreOnlyWords() const { return trailer.ScoreOnlyWords(); }
  // Before a position is set on a search copy: no move pending or dragging, no history, in play.
  void ResetForSearch();

  // --- Hint marks and table notes ------------------------------------------------------------
  // What the program's hint points at: the cards of pile `pile` from `index` up and, for a drag,
  // the pile `target` they go to (-1: a tap, no target). Piles are numbered as `piles` holds them.
  struct HintMark {
    int pile = -1;
    int index = 0;
    int target = -1;
    bool operator==(const HintMark&) const = default;
  };
  // Outlines the mark on the table from the next Render until ClearHint; nothing moves. A mark
  // naming no pile of this game is refused (false, nothing shown).
  bool ShowHint(const HintMark& mark);
  void ClearHint();
  bool HasHint() const { return hint_.pile >= 0; }
  const HintMark& Hint() const { return hint_; }
  // Short lines the table shows where its overlay texts go (bottom right, above the game's own
  // texts), the first lowest; none when empty. Drawn from the next Render on.
  void SetTableNotes(std::vector<std::string> lines);
  const std::vector<std::string>& TableNotes() const { return notes_; }

  // --- Overlays (popup menu, confirmation box) -----------------------------------------------
  void ShowConfirm(std::int32_t id, int number);
  void HideConfirm();
  // 1 open, 2 close, 3 toggle.
  void ToggleMenu(int mode);
  bool IsMenuOpen() const { return overlay_ == Overlay::kMenu; }
  bool IsConfirmOpen() const { return overlay_ == Overlay::kConfirm; }

  // --- Piles ---------------------------------------------------------------------------------
  // Sets up and registers the piles of a family's table, in the table's order, then the transit
  // pile (kind `transitKind`, no flags but kTransit). `slots` are the family's members for each
  // row, in the same order. A row whose count exceeds its slots or whose class differs from
  // theirs stops the program at start-up: the table and the members disagree.
  //   static constexpr PileGroup kPiles[] = {
  //       {kFoundation, 4, PileClass::kPile, pileflag::kDefault, 0},
  //       {kColumn, 7, PileClass::kFanned}};
  //   AddPileGroups(kPiles, {foundations, tableau}, transitPile, kTransit);
  void AddPileGroups(std::span<const PileGroup> groups, std::initializer_list<PileSlots> slots,
                     Pile& transitPile, int transitKind);
  // The same without the transit pile at the end, for a family that registers piles after it:
  // its transit pile is a row of the table whose flags are pileflag::kTransit.
  void AddPileGroups(std::span<const PileGroup> groups, std::initializer_list<PileSlots> slots);
  // Registers one pile (AddPileGroups does it for every pile of a table; test games use it).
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
  // The records the end display shows, in order.
  const std::vector<std::string>& EndRecords() const { return endRecords_; }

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
  // Decks in the game: a saved pile may hold at most 52 x decks cards, and the whole table each
  // id at most `decks` times (a game whose deck is no plain set of packs gives the most copies
  // of one card it deals).
  std::int32_t decks = 1;

 protected:
  // The base part of every deal, after the game queued its deal moves.
  void BeginDeal(int seed);
  // Queues the top card of `stock` face up onto `waste` in `ticks`, as the start of an undo
  // group; returns the move, for a family that tags or flags it.
  CardMove* QueueDrawToWaste(Pile& stock, Pile& waste, int ticks);
  // Queues the whole of `waste` turned face down onto `stock`, as the start of an undo group;
  // returns the move, for a family that tags or flags it.
  PileTransferMove* QueueRedeal(Pile& waste, Pile& stock);
  // After a layout placed the piles again: a game whose rules move piles during play (Spider's
  // bottom row) puts them back where those rules want them. Nothing in the base.
  virtual void OnLayout() {}
  // Game state beyond the piles, appended after them in the saved game. ReadTrailer parses and
  // checks it without changing the game; ApplyTrailer takes it over once the whole file was read.
  // The family's part of OnMoveFinished: scores, redeal counts, follow-up moves. Nothing in the
  // base; an override need not (and cannot) call the framework's part.
  virtual void OnMoveDone(Move*) {}
  // Every family declares its words in `trailer` (in its constructor) and overrides none of these:
  // the base writes, checks and applies them, then calls OnTrailerApplied.
  virtual void WriteTrailer(BinaryWriter& out) { trailer.Write(out); }
  virtual bool ReadTrailer(BinaryReader& in) { return trailer.Read(in); }
  virtual void ApplyTrailer() {
    trailer.Apply();
    OnTrailerApplied();
  }
  // After the declared trailer words were handed to their members: derived state (markers).
  virtual void OnTrailerApplied() {}
  TrailerFields trailer;
  // True while the game ends by itself (won, or no move left), so its end display follows.
  bool EndsOnTable() const { return endingOnTable_; }
  // A record this game set ("Best time!"), shown in its end display; kept until the next deal.
  void NoteRecord(std::string text);
  // Records a text drawn by DrawOverlay (kept for OverlayTexts).
  void NoteOverlayText(std::string text) { overlayTexts_.push_back(std::move(text)); }
  std::int64_t Now() const;
  Registry* Settings() const { return host_.registry; }
  // The settings key of this game.
  std::string SettingsKey() const;
  DragMove* FrontDrag() const;

 private:
  enum class Overlay { kNone, kMenu, kConfirm };
  struct SavedPosition;
  // Everything of a saved game up to and including the trailer, checked; nothing applied.
  bool ParseState(BinaryReader& in, SavedPosition& position);
  // The save could not replace the older file: say so on standard error and in a message box.
  void ReportSaveFailure(const std::string& path, const std::string& problem) const;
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
  // The line an empty table shows until its first deal.
  void DrawStartHint(Bitmap& target);
  void DrawTableNotes(Bitmap& target);
  void DrawHint(Bitmap& target);

  Host host_;
  Bitmap backBuffer_;
  Bitmap endScreen_;  // the back buffer with the end display over it, while one is drawn
  // The room a fanned pile may spread into, measured from its first card's far edge.
  int FanRoom(const FannedPile& fan) const;
  Size BufferSize() const;

  int clientWidth_ = 240;
  int clientHeight_ = 268;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  bool placing_ = false;
  Overlay overlay_ = Overlay::kNone;
  std::int32_t confirmGameId_ = 0;
  int confirmNumber_ = -1;
  bool inTimer_ = false;
  // From BeginDeal until the deal and its automatic moves have settled.
  bool openingDeal_ = false;
  bool endingOnTable_ = false;
  bool searchCopy_ = false;
  std::vector<std::string> endRecords_;
  // The group Undo is taking back while its inverses play; the count of inverses still to play.
  RedoGroup undoing_;
  std::size_t undoingLeft_ = 0;
  std::vector<const Move*> undoingInverses_;
  std::vector<std::string> overlayTexts_;
  HintMark hint_;
  std::vector<std::string> notes_;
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
