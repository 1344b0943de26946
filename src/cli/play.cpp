// The headless driver's command loop.
#include "cli/play.h"

#include <cstdlib>
#include <deque>
#include <exception>
#include <iostream>
#include <istream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/game_factory.h"
#include "catalogue/game_session.h"
#include "framework/game.h"
#include "framework/moves.h"
#include "model/card_art.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "records/settings.h"

namespace solvenna {

namespace {

using Json = nlohmann::json;

// Game time passes by command, not by the wall clock: one timer step is this long in Tick and in
// Drag, so `tick 10` moves the clock on by 300 ms.
constexpr int kTickMs = 30;
// Bounds the loop in PlayPending, so a game whose moves keep starting new ones cannot hang a
// command.
constexpr int kMaxPlayRounds = 200;

// The view's message queue: posted messages wait for the loop, sent ones are handled at once.
class QueueSink final : public MessageSink {
 public:
  void Post(const Message& m) override { queue.push_back(m); }
  // The session is null until the end of Player's constructor, so a message sent while the session
  // is being built is dropped, whereas a posted one waits in the queue.
  void Send(const Message& m) override {
    if (session != nullptr) session->HandleMessage(m);
  }
  std::deque<Message> queue;
  GameSession* session = nullptr;
};

// The frame: remembers the title and the button states it was told.
class FrameSink final : public MessageSink {
 public:
  void Post(const Message& m) override {
    // The last word on a button wins: a later message with the same wParam overwrites the earlier
    // state, and a nonzero lParam stands for true.
    if (m.id == msg::kButtonState) buttons[static_cast<int>(m.wParam)] = m.lParam != 0;
    if (m.id == msg::kClose) closed = true;
  }
  void Send(const Message& m) override {
    if (m.id == msg::kSetTitle) title = m.text;
  }
  std::string title;
  std::map<int, bool> buttons;
  bool closed = false;
};

// The message boxes: there is no one to click OK, so each box is printed on standard error (the
// answers stay alone on standard output) and every question is answered yes.
class PrintedBoxes final : public MessageBoxes {
 public:
  void Inform(std::string_view caption, std::string_view text) override {
    std::cerr << "solvenna-play: " << caption << ": " << text << "\n";
  }
  bool Ask(std::string_view, std::string_view) override { return true; }
};

// One line of JSON; bytes that are not UTF-8 (a command may quote them) become U+FFFD.
std::string Line(const Json& answer) {
  // An indent of -1 puts no line breaks between the values, and breaks inside strings are escaped,
  // so one answer is one line. The default error handler would throw on bad UTF-8 instead of
  // replacing it.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The whole text must be a number: "12x" stops at the x and fails. Empty text is refused first
// because strtoll would stop at once on the terminator and pass it as 0. A number too large for
// long long comes back clamped to the type's limit, which the int overload then refuses by its
// range.
bool ParseInt(const std::string& text, long long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return end != nullptr && *end == '\0';
}

// Writes `value` only on success, so a caller can set a default beforehand and keep it when
// parsing fails.
bool ParseInt(const std::string& text, int& value) {
  long long v = 0;
  if (!ParseInt(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

class Player {
 public:
  explicit Player(const PlayOptions& options) : options_(options) {
    // The scale and card geometry belong to the process, not to this player: making a second
    // driver changes them for the first as well.
    if (options.scale > 0) {
      SetDisplayScale(options.scale);
    } else {
      SetCardGeometryForWidth(options.width);
    }
    // A registry lent by the caller is used as it is and owned_ stays null; otherwise owned_ holds
    // the one made here. The rest of the class goes through registry_ and need not know which it
    // is.
    if (options.registry == nullptr) {
      owned_ = options.settingsFile.empty() ? std::make_unique<Registry>()
                                            : std::make_unique<Registry>(options.settingsFile);
    }
    registry_ = options.registry != nullptr ? options.registry : owned_.get();
    if (!options.savesDir.empty()) {
      // The folder goes into the settings themselves, before the session is made, so with a lent
      // registry the caller's settings change too.
      registry_->SetString(SettingsKeyPath(kDirKey), "Save", options.savesDir);
    }
    // The clock takes the real time once and from then on moves only when a command advances it,
    // so a slow machine does not alter how a game plays out.
    clock_.Set(SystemClock().NowMs());
    Host host;
    host.clock = &clock_;
    host.registry = registry_;
    host.view = &view_;
    host.boxes = &boxes_;
    host.text = options.text;
    // The session is given pointers to this player's own members through the host, and to the
    // frame, so those members must outlive it.
    session_ = std::make_unique<GameSession>(host, &frame_);
    session_->SetViewSize(options.width, options.height);
    view_.session = session_.get();
  }

  // Shutdown runs while all members still exist, since the destructor body comes before any member
  // is destroyed.
  ~Player() { session_->Shutdown(); }

  Game* CurrentGame() const { return session_->CurrentGame(); }

  // Splits the line at whitespace, so `tap 3 5` becomes "tap", "3", "5", and picks the handler by
  // the first word. `catalogue` and `game` come before the check for a current game because they
  // must work without one; the commands after it can rely on a game being there.
  Json Execute(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    if (args.empty()) return Error("empty command");
    const std::string& c = args[0];
    if (c == "catalogue") return Catalogue();
    if (c == "game") return OpenGame(args);
    Game* game = session_->CurrentGame();
    if (game == nullptr) return Error("no game: start one with 'game ID'");
    if (c == "deal") return DealCommand(*game, args);
    if (c == "tap") return Tap(*game, args);
    if (c == "drag") return Drag(*game, args);
    if (c == "down" || c == "move" || c == "up") return Raw(*game, args);
    if (c == "tick") return Tick(*game, args);
    if (c == "flush") {
      // One flush and one round of messages only: moves that those messages start stay pending,
      // unlike after `undo` and `redo`, which go through PlayPending.
      game->FlushMoves();
      Dispatch();
      return Ok();
    }
    if (c == "undo") {
      game->Undo();
      PlayPending();
      return Ok();
    }
    if (c == "redo") {
      game->Redo();
      PlayPending();
      return Ok();
    }
    if (c == "save") return Json{{"saved", game->SaveGame()}};
    if (c == "load") {
      const bool loaded = game->LoadSavedGame();
      return Json{{"loaded", loaded}};
    }
    if (c == "set") return Set(*game, args);
    if (c == "command") return CommandLine(args);
    if (c == "state") return State(*game);
    return Error("unknown command '" + c + "'");
  }

 private:
  static Json Error(const std::string& text) { return Json{{"error", text}}; }
  static Json Ok() { return Json{{"ok", true}}; }

  // Handles the messages posted to the view, as the event loop would.
  void Dispatch() {
    // Handling a message may post another, so the loop runs until the queue is empty. The guard
    // stops messages that breed without end; after 10000 the rest wait for the next call.
    for (int guard = 0; guard < 10000 && !view_.queue.empty(); ++guard) {
      // Copied and taken off the queue before it is handled, so a handler that posts more messages
      // cannot cause this one to be handled twice.
      const Message m = view_.queue.front();
      view_.queue.pop_front();
      session_->HandleMessage(m);
    }
  }

  // Plays every pending move to its end, with the messages they cause.
  void PlayPending() {
    Dispatch();
    // Finished moves may post messages, and those may start more moves, hence the rounds: the loop
    // ends when both are used up. The game is looked up afresh in each round because a message may
    // have replaced or closed it.
    for (int round = 0; round < kMaxPlayRounds; ++round) {
      Game* game = session_->CurrentGame();
      if (game == nullptr || (game->pending.empty() && view_.queue.empty())) break;
      game->FlushMoves();
      Dispatch();
    }
  }

  // The text is a zero-based index into game.piles, the order in which State lists them. Returns
  // null and fills `error` when it is not a number or is out of range.
  Pile* PileArg(Game& game, const std::string& text, std::string& error) {
    int index = 0;
    if (!ParseInt(text, index) || index < 0 || index >= static_cast<int>(game.piles.size())) {
      error = "no pile '" + text + "'";
      return nullptr;
    }
    return game.piles[static_cast<std::size_t>(index)];
  }

  // A point on the visible part of card `index` of `pile` (its rectangle's centre when empty).
  bool CardPoint(Game& game, Pile* pile, int index, Point& point) {
    // Taps and drags go through the game's own hit tests, so it is not enough to know where a card
    // lies: the point must be one where the game would find this very card. An empty pile is tried
    // at its centre only, and fails if another pile is hit there.
    const Rect r = pile->GetRect();
    if (pile->IsEmpty()) {
      point = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      return game.HitPile(point.x, point.y) == pile;
    }
    Point corner;
    if (!pile->GetCardPos(index, corner)) return false;
    // Both tests are needed: another pile may lie over this one, and a later card of the same pile
    // may cover the one wanted.
    auto hits = [&](int x, int y) {
      return game.HitPile(x, y) == pile && pile->HitCard(x, y) == index;
    };
    // Tries the middle of the card just under its top edge, the strip that still shows when later
    // cards are fanned downwards. With the corner at (100, 50) and a card width of 40 that is
    // (120, 51).
    const Point preferred{corner.x + cardWidth / 2, corner.y + 1};
    if (hits(preferred.x, preferred.y)) {
      point = preferred;
      return true;
    }
    // Otherwise searches the pile's rectangle point by point, rows first, which finds the strip
    // left showing by a sideways fan. A card covered all over has no such point and gives false.
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (hits(x, y)) {
          point = {x, y};
          return true;
        }
      }
    }
    return false;
  }

  bool CardArg(Pile* pile, const std::vector<std::string>& args, std::size_t at, int& index,
               std::string& error) {
    // Without an index the last card is meant: in a pile of 7, `tap 3` takes index 6. In an empty
    // pile this gives -1, which is let through with any other index, because CardPoint ignores the
    // index there; a caller that needs a card must check for an empty pile itself.
    index = pile->Count() - 1;
    if (args.size() > at && !ParseInt(args[at], index)) {
      error = "bad card index '" + args[at] + "'";
      return false;
    }
    if (!pile->IsEmpty() && (index < 0 || index >= pile->Count())) {
      error = "no card " + std::to_string(index) + " in that pile";
      return false;
    }
    return true;
  }

  Json OpenGame(const std::vector<std::string>& args) {
    int id = 0;
    if (args.size() != 2 || !ParseInt(args[1], id)) return Error("usage: game ID");
    if (!IsValidGameId(id)) return Error("no game " + args[1]);
    if (!IsPlayable(id)) return Error(std::string(GetGameName(id)) + " cannot be played yet");
    if (!session_->Open(id)) return Error("could not create " + std::string(GetGameName(id)));
    // Messages are handled but moves are not played out, so any that opening the game starts are
    // left for `tick` or `flush`.
    Dispatch();
    return Json{{"game", id}, {"name", GetGameName(id)}};
  }

  Json DealCommand(Game& game, const std::vector<std::string>& args) {
    int number = -1;
    if (args.size() > 2 || (args.size() == 2 && !ParseInt(args[1], number))) {
      return Error("usage: deal N");
    }
    // Moves under way land first, as the last of them may finish the game; only then is it asked
    // whether a game is still in progress and has to be ended before the new deal.
    game.FlushMoves();
    if (!game.IsFinished()) game.EndGame(false);
    game.Deal(number);
    PlayPending();
    // Answers with the game's own number rather than the argument, so that after a bare `deal`,
    // which passes -1, the caller learns which deal is on the table.
    return Json{{"number", game.gameNumber}};
  }

  Json Tap(Game& game, const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3) return Error("usage: tap P [I]");
    std::string error;
    Pile* pile = PileArg(game, args[1], error);
    int index = 0;
    if (pile == nullptr || !CardArg(pile, args, 2, index, error)) return Error(error);
    Point p;
    if (!CardPoint(game, pile, index, p)) return Error("that card cannot be reached");
    // Pressed and released at one point with no move between, so the stylus never travels the drag
    // threshold.
    game.OnStylusDown(p.x, p.y);
    game.OnStylusUp(p.x, p.y);
    PlayPending();
    return Ok();
  }

  Json Drag(Game& game, const std::vector<std::string>& args) {
    if (args.size() != 4) return Error("usage: drag P I Q");
    std::string error;
    Pile* from = PileArg(game, args[1], error);
    // The second pile is looked up only when the first was found, so `error` keeps the message
    // about the first bad argument.
    Pile* to = from != nullptr ? PileArg(game, args[3], error) : nullptr;
    int index = 0;
    if (to == nullptr || !CardArg(from, args, 2, index, error)) return Error(error);
    // Needed here because CardArg accepts an empty pile for the sake of Tap.
    if (from->IsEmpty()) return Error("nothing to drag in that pile");
    Point p;
    if (!CardPoint(game, from, index, p)) return Error("that card cannot be reached");
    game.OnStylusDown(p.x, p.y);
    // Past the threshold, staying on the same card so the drag lifts it.
    Point moved{p.x + Game::kDragThreshold, p.y};
    // Tries right, left, down and up in turn and takes the first point that still hits the same
    // card. If none does, `moved` keeps its starting value, the step to the right.
    for (const Point d : {Point{Game::kDragThreshold, 0}, Point{-Game::kDragThreshold, 0},
                          Point{0, Game::kDragThreshold}, Point{0, -Game::kDragThreshold}}) {
      const Point q{p.x + d.x, p.y + d.y};
      if (game.HitPile(q.x, q.y) == from && from->HitCard(q.x, q.y) == index) {
        moved = q;
        break;
      }
    }
    game.OnStylusMove(moved.x, moved.y);
    // The game did not lift the card. The stylus is released all the same, so that no press is
    // left hanging into the next command.
    if (!game.IsDragging()) {
      game.OnStylusUp(moved.x, moved.y);
      PlayPending();
      return Json{{"dragged", false}};
    }
    Point target;
    to->GetNextCardPos(target.x, target.y);
    // Keeps the grip: the lifted cards must land on the target, not the stylus. With the cards at
    // (100, 50), the stylus at (125, 51) and the target at (300, 80), the stylus goes to (325,
    // 81).
    const Point stylus{target.x - (game.transit->x - moved.x),
                       target.y - (game.transit->y - moved.y)};
    game.OnStylusMove(stylus.x, stylus.y);
    clock_.Advance(kTickMs);
    game.OnTimer();  // the drag follows the stylus on its next step
    game.OnStylusUp(stylus.x, stylus.y);
    PlayPending();
    // True says that the cards were lifted and let go over the target, not that the pile took
    // them; `state` shows where they ended up.
    return Json{{"dragged", true}};
  }

  Json Raw(Game& game, const std::vector<std::string>& args) {
    int x = 0;
    int y = 0;
    if (args.size() != 3 || !ParseInt(args[1], x) || !ParseInt(args[2], y)) {
      return Error("usage: " + args[0] + " X Y");
    }
    // The stylus event goes straight to the game, with no messages handled and no moves played out
    // after it, so a script can look at the table in the middle of a drag. The coordinates are not
    // checked against the table.
    if (args[0] == "down") game.OnStylusDown(x, y);
    if (args[0] == "move") game.OnStylusMove(x, y);
    if (args[0] == "up") game.OnStylusUp(x, y);
    return Ok();
  }

  Json Tick(Game& game, const std::vector<std::string>& args) {
    int count = 1;
    if (args.size() > 2 || (args.size() == 2 && (!ParseInt(args[1], count) || count < 0))) {
      return Error("usage: tick [K]");
    }
    for (int i = 0; i < count; ++i) {
      clock_.Advance(kTickMs);
      // Looked up again at each step, since a message handled in the step before may have replaced
      // the game; the `game` parameter could by then refer to one that is gone.
      if (Game* current = session_->CurrentGame()) current->OnTimer();
      Dispatch();
    }
    (void)game;
    return Ok();
  }

  // Replaces all the cards of one pile by those named, in the order given: `set 2 14 27d` leaves
  // pile 2 with card 14 and then card 27 face down. `set 2` alone empties the pile.
  Json Set(Game& game, const std::vector<std::string>& args) {
    if (args.size() < 2) return Error("usage: set P C...");
    if (game.IsFinished()) return Error("set needs a game in progress");
    std::string error;
    Pile* pile = PileArg(game, args[1], error);
    if (pile == nullptr) return Error(error);
    std::vector<Card> cards;
    for (std::size_t i = 2; i < args.size(); ++i) {
      std::string text = args[i];
      Card card;
      if (!text.empty() && text.back() == 'd') {
        card.faceDown = 1;
        text.pop_back();
      }
      int id = 0;
      // A lone "d" has become empty text by now, and ParseInt refuses that too.
      if (!ParseInt(text, id) || id < 0 || id >= kCardsPerDeck)
        return Error("bad card '" + args[i] + "'");
      card.id = id;
      cards.push_back(card);
    }
    // The table the cards would make must be one the game's deck can hold (moves still under way
    // carry cards, but never change which cards are on the table).
    std::vector<int> copies(kCardsPerDeck, 0);
    // Counts the table as it would be, with the new cards standing in for the old ones of this
    // pile. Where a deck holds one of each card and card 5 lies in pile 0, `set 3 5` counts it
    // twice and is refused; pile 0 has to be set without it first.
    for (const Pile* p : game.piles) {
      for (const Card& c : p == pile ? cards : p->cards) {
        // An id outside the deck is skipped, as it would index past the end of `copies`.
        if (c.id >= 0 && c.id < kCardsPerDeck) ++copies[static_cast<std::size_t>(c.id)];
      }
    }
    for (int id = 0; id < kCardsPerDeck; ++id) {
      const int n = copies[static_cast<std::size_t>(id)];
      if (n > game.MostCopiesOfACard()) {
        return Error("card " + std::to_string(id) + " would be on the table " + std::to_string(n) +
                     " times; the deck holds " + std::to_string(game.MostCopiesOfACard()));
      }
    }
    // Nothing on the table has been touched up to here, so a refused `set` leaves it as it was.
    // Moves under way land before the swap, or they could still put their cards on top of the new
    // ones.
    game.FlushMoves();
    pile->cards = std::move(cards);
    pile->MarkDirty();
    game.TakeCardCensus();
    game.FitFans();
    return Ok();
  }

  Json CommandLine(const std::vector<std::string>& args) {
    int id = 0;
    if (args.size() != 2 || !ParseInt(args[1], id)) return Error("usage: command ID");
    // The game may be replaced or closed by the command, which is why PlayPending looks it up
    // itself instead of being handed one.
    session_->Command(id);
    PlayPending();
    return Ok();
  }

  Json State(Game& game) {
    game.Render();  // the overlay texts are those of the table as it is now
    Json piles = Json::array();
    // The place of a pile in this array is the P that `tap`, `drag` and `set` take, so the order
    // must stay that of game.piles.
    for (const Pile* p : game.piles) {
      const Rect r = p->GetRect();
      Json cards = Json::array();
      // Two numbers in braces become a JSON array, so card 12 face down reads [12,1].
      for (const Card& c : p->cards) cards.push_back({c.id, c.faceDown});
      piles.push_back({{"kind", p->kind},
                       {"type", static_cast<int>(p->type)},
                       {"x", p->x},
                       {"y", p->y},
                       {"w", r.Width()},
                       {"h", r.Height()},
                       {"flags", p->flags},
                       {"marker", p->emptyMarker},
                       {"cards", cards}});
    }
    const Point origin = game.TableOrigin();
    const Json table = {{"x", origin.x},
                        {"y", origin.y},
                        {"w", game.ClientWidth()},
                        {"h", game.ClientHeight()},
                        {"scale", displayScale}};
    // A `pending` above 0 tells a script that moves are still under way and that the piles may
    // change with the next `tick` or `flush`.
    return Json{{"game", game.GetGameId()},
                {"name", game.GetName()},
                {"table", table},
                {"title", game.TitleText()},
                {"number", game.gameNumber},
                {"inProgress", !game.IsFinished()},
                {"won", game.IsWon()},
                {"movesLeft", game.HasMovesLeft()},
                {"pending", game.pending.size()},
                {"undo", game.undo.Count()},
                {"redo", game.undo.RedoCount()},
                {"copies", game.MostCopiesOfACard()},
                {"texts", game.OverlayTexts()},
                {"piles", piles}};
  }

  static Json Catalogue() {
    Json games = Json::array();
    for (GameId id = kFirstGameId; id <= kLastGameId; ++id) {
      games.push_back({{"id", id},
                       {"name", GetGameName(id)},
                       {"category", GetCategoryName(GetGameCategory(id))},
                       {"rating", GetPercentRating(id)},
                       {"anchor", GetHelpAnchor(id)},
                       {"playable", IsPlayable(id)}});
    }
    Json groups = Json::array();
    // Groups are numbered from 1 and their members from 0, hence the two kinds of loop.
    for (int g = 1; g <= kGroupCount; ++g) {
      Json members = Json::array();
      for (int i = 0; i < GetGroupSize(g); ++i) members.push_back(GetGroupMember(g, i));
      groups.push_back({{"name", GetGroupName(g)}, {"members", members}});
    }
    return Json{{"games", games}, {"groups", groups}};
  }

  PlayOptions options_;
  std::unique_ptr<Registry> owned_;
  Registry* registry_ = nullptr;
  ManualClock clock_;
  QueueSink view_;
  FrameSink frame_;
  PrintedBoxes boxes_;
  // Declared last so that it is destroyed first, before the clock, registry and sinks it was given
  // pointers to.
  std::unique_ptr<GameSession> session_;
};

}  // namespace

// Gives Player, which is local to this file, the name that the header declares, so the header
// needs none of the session's types.
class PlayDriver::Impl : public Player {
 public:
  using Player::Player;
};

PlayDriver::PlayDriver(const PlayOptions& options) : impl_(std::make_unique<Impl>(options)) {}
// Defined here because deleting the Impl needs its full type, which the header does not have.
PlayDriver::~PlayDriver() = default;

std::string PlayDriver::Execute(const std::string& line) {
  // Whatever one command runs into, the driver answers it and goes on with the next.
  try {
    // Formatting is inside the try as well, so a failure there is also answered. Nothing is rolled
    // back after an exception: the game stays as the command left it.
    return Line(impl_->Execute(line));
  } catch (const std::exception& e) {
    return Line(Json{{"error", std::string("the command failed: ") + e.what()}});
  } catch (...) {
    return Line(Json{{"error", "the command failed"}});
  }
}

Game* PlayDriver::CurrentGame() const { return impl_->CurrentGame(); }

int RunPlay(std::istream& in, std::ostream& out, const PlayOptions& options) {
  PlayDriver driver(options);
  for (std::string line; std::getline(in, line);) {
    // Lets files with Windows line ends work, where getline leaves the carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are passed over without an answer, so a caller must count only its non-blank
    // lines when matching answers to commands.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    out << driver.Execute(line) << "\n";
    // Flushed after each answer, or a program talking over a pipe could wait for an answer still
    // in the buffer.
    out.flush();
  }
  return 0;
}

bool ParsePlaySize(const std::string& text, int& width, int& height, std::string& error) {
  // Splits at the first x, so "480x582x1" leaves "582x1" for the height and is refused. The
  // caller's width and height are written only once both parts have passed.
  const std::size_t x = text.find('x');
  int w = 0;
  int h = 0;
  if (x == std::string::npos || !ParseInt(text.substr(0, x), w) ||
      !ParseInt(text.substr(x + 1), h) || w <= 0 || h <= 0 || w > 10000 || h > 10000) {
    error = "bad size '" + text + "' (expected WxH)";
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool ParsePlayArguments(int argc, char** argv, PlayOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option takes a value, so this is checked before the name is looked at: an unknown
    // option at the very end is reported as missing its value. When an option is given twice, the
    // later one wins.
    if (i + 1 >= argc) {
      error = "missing value after " + arg;
      return false;
    }
    const std::string value = argv[++i];
    if (arg == "--size") {
      if (!ParsePlaySize(value, options.width, options.height, error)) return false;
    } else if (arg == "--settings") {
      options.settingsFile = value;
    } else if (arg == "--saves") {
      options.savesDir = value;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

}  // namespace solvenna
