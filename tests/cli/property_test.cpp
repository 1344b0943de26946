// Random and greedy play in every playable game of the catalogue, through the headless driver.
// The actions come from what the game's own rule checks allow, so most of them change the table.
// After each one: no card is lost or duplicated, one undo gives back exactly the table before it
// (piles, faces, pile flags and markers, the game's own saved state), playing the action again
// gives the same table as the first time, a save and load or a reopened game keeps the table,
// and raw stylus input and window commands never break any of this.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/play.h"
#include "framework/game.h"
#include "model/pile.h"
#include "platform/binary_io.h"
#include "platform/messages.h"
#include "records/game_catalogue.h"
#include "support/table_driver.h"

namespace solvenna {
namespace {

using Json = nlohmann::json;
using testing::PlayableGames;

// How much each game is played. Checked builds (the sanitizer preset) run several times slower,
// so they play less; SOLVENNA_PROPERTY_ROUNDS multiplies the deals for a longer hunt.
struct Budget {
  int randomDeals;
  int randomActions;
  int greedyDeals;
  int greedyActions;
};
#ifdef NDEBUG
constexpr Budget kBudget{12, 200, 6, 500};
#else
constexpr Budget kBudget{2, 100, 1, 250};
#endif

int Rounds() {
  const char* text = std::getenv("SOLVENNA_PROPERTY_ROUNDS");
  const int rounds = text != nullptr ? std::atoi(text) : 1;
  return std::max(1, rounds);
}

// One pile as undo must give it back: cards with their faces, the flags a game may set, the
// marker.
struct PileShot {
  std::vector<std::pair<int, int>> cards;
  int flags = 0;
  int marker = 0;
  auto operator<=>(const PileShot&) const = default;
};

// The table: every pile, and the game's own state words as it saves them (redeals used, scores,
// ...), which undo restores as well.
struct Table {
  std::vector<PileShot> piles;
  std::vector<std::uint8_t> words;
  bool inProgress = false;
  bool SameAs(const Table& other) const {
    return piles == other.piles && words == other.words && inProgress == other.inProgress;
  }
};

// What a check leaves out of the comparison, for the departures below.
namespace leave {
constexpr int kNothing = 0;
constexpr int kOwnState = 1;   // the game's own state words
constexpr int kPileFlags = 2;  // pile flags and markers (a stock's cross)
}  // namespace leave

// Games that depart on purpose from "undo, a load and a reopened game give back everything",
// with what each check leaves out there. Every other game is held to the whole table.
struct Departure {
  GameId id;
  int undo;             // after an undo, and an action played again after it
  int load;             // after a save and load, and in a reopened game
  bool replays = true;  // an action played again after its undo does the same again
};
constexpr Departure kDepartures[] = {
    // An undo is scored itself (Standard score - 1), so the score goes on falling.
    {gameid::kSpider, leave::kOwnState, leave::kNothing},
    // A redeal stays counted when it is undone: the count, the draw size and the cross stay, so
    // the redeal played again may find none left.
    {gameid::kBaldEagle, leave::kOwnState | leave::kPileFlags, leave::kNothing, false},
    {gameid::kEagleWing, leave::kOwnState | leave::kPileFlags, leave::kNothing, false},
    {gameid::kWings, leave::kOwnState | leave::kPileFlags, leave::kNothing, false},
    // Tracked: a waste whose shown count fell to 0 (one card shown) is read back showing a whole
    // draw, as the family's saved-game rule says; the cards are the same.
    {gameid::kCanfield, leave::kNothing, leave::kOwnState},
    {gameid::kAmericanToad, leave::kNothing, leave::kOwnState},
    {gameid::kDoubleCanfield, leave::kNothing, leave::kOwnState},
    {gameid::kCanfieldRush, leave::kNothing, leave::kOwnState},
};

Departure DepartureOf(int id) {
  for (const Departure& d : kDepartures) {
    if (d.id == id) return d;
  }
  return Departure{id, leave::kNothing, leave::kNothing};
}

constexpr std::size_t kHeaderBytes = 5 * 4;
constexpr std::size_t kPileHeaderBytes = 4 * 4;
constexpr std::size_t kCardBytes = 2 * 4;

Table Shoot(Game& game) {
  Table table;
  for (const Pile* p : game.piles) {
    PileShot shot;
    for (const Card& c : p->cards) shot.cards.emplace_back(c.id, c.faceDown);
    // The cross only shows on an outlined pile; the redraw request is no state at all.
    shot.flags = p->flags & ~pileflag::kDirty;
    if (!p->HasFlag(pileflag::kOutline)) shot.flags &= ~pileflag::kCross;
    shot.marker = p->emptyMarker;
    table.piles.push_back(std::move(shot));
  }
  // The saved form past the header (which holds the clock) and the pile records (kept above
  // without the flag that only asks for a redraw): the game's own state.
  BinaryWriter out;
  game.WriteState(out);
  const auto& bytes = out.Bytes();
  std::size_t at = kHeaderBytes;
  for (const Pile* p : game.piles) at += kPileHeaderBytes + kCardBytes * p->cards.size();
  if (bytes.size() > at)
    table.words.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  table.inProgress = !game.IsFinished();
  return table;
}

std::string CardsText(const std::vector<std::pair<int, int>>& cards) {
  std::string text = "[";
  for (const auto& [id, down] : cards) {
    if (text.size() > 1) text += ' ';
    text += std::to_string(id) + (down != 0 ? "d" : "");
  }
  return text + "]";
}

// The first difference between the table wanted and the one found, in words.
std::string Difference(const Table& want, const Table& got) {
  std::ostringstream out;
  if (want.piles.size() != got.piles.size()) {
    out << got.piles.size() << " piles instead of " << want.piles.size();
    return out.str();
  }
  for (std::size_t p = 0; p < want.piles.size(); ++p) {
    const PileShot& w = want.piles[p];
    const PileShot& g = got.piles[p];
    if (w.cards != g.cards) {
      out << "pile " << p << " holds " << CardsText(g.cards) << " instead of "
          << CardsText(w.cards);
      return out.str();
    }
    if (w.flags != g.flags || w.marker != g.marker) {
      out << "pile " << p << " has flags 0x" << std::hex << g.flags << " marker " << std::dec
          << g.marker << " instead of flags 0x" << std::hex << w.flags << " marker " << std::dec
          << w.marker;
      return out.str();
    }
  }
  if (want.inProgress != got.inProgress) {
    return got.inProgress ? "the game is in progress again" : "the game ended";
  }
  if (want.words.size() != got.words.size()) {
    out << "the saved state has " << got.words.size() << " bytes instead of " << want.words.size();
    return out.str();
  }
  for (std::size_t i = 0; i < want.words.size(); ++i) {
    if (want.words[i] != got.words[i]) {
      out << "the game's saved state differs at byte " << i << " of its own part ("
          << int{got.words[i]} << " instead of " << int{want.words[i]} << ")";
      return out.str();
    }
  }
  return "no difference";
}

// `table` without what `leaving` (leave::) names.
Table Without(Table table, int leaving) {
  if ((leaving & leave::kOwnState) != 0) table.words.clear();
  if ((leaving & leave::kPileFlags) != 0) {
    for (PileShot& pile : table.piles) pile.flags = pile.marker = 0;
  }
  return table;
}

// Empty when `got` is `want` but for what `leaving` names; else the first difference.
std::string Mismatch(const Table& want, const Table& got, int leaving) {
  const Table w = Without(want, leaving);
  const Table g = Without(got, leaving);
  return w.SameAs(g) ? std::string() : Difference(w, g);
}

std::map<int, int> CardCounts(const Table& table) {
  std::map<int, int> counts;
  for (const PileShot& pile : table.piles) {
    for (const auto& card : pile.cards) ++counts[card.first];
  }
  return counts;
}

// An action: driver command lines played one after another.
using Action = std::vector<std::string>;

std::string ActionText(const Action& action) {
  std::string text;
  for (const std::string& line : action) text += (text.empty() ? "" : "; ") + line;
  return text;
}

// What one game's run reached, printed for the record.
struct Reached {
  int actions = 0;
  int changed = 0;
  int undoChecks = 0;
  int redeals = 0;
  int wins = 0;
  int losses = 0;
};

class Player {
 public:
  Player(int id, const std::string& saves)
      : id_(id),
        departure_(DepartureOf(id)),
        driver_(PlayOptions{240, 291, {}, saves}),
        random_(static_cast<unsigned>(id)) {}

  bool Open() {
    const Json answer = Ask("game " + std::to_string(id_));
    return !answer.contains("error");
  }
  Json Ask(const std::string& line) { return Json::parse(driver_.Execute(line)); }
  Game& G() { return *driver_.CurrentGame(); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::mt19937& Random() { return random_; }

  // Deals `number` and plays it: random actions, or the greedy policy to the end.
  void PlayDeal(int number, bool greedy, int actions, Reached& reached);

 private:
  void Fail(const std::string& what) {
    std::string recent;
    const std::size_t from = log_.size() > 12 ? log_.size() - 12 : 0;
    for (std::size_t i = from; i < log_.size(); ++i) recent += "\n    " + log_[i];
    ADD_FAILURE() << "game " << id_ << " deal " << deal_ << " action " << log_.size() << ": "
                  << what << "\n  last actions (of " << log_.size() << "):" << recent;
    failed_ = true;
  }
  void Play(const Action& action) {
    for (const std::string& line : action) Ask(line);
  }
  // Cards kept, nothing left in flight or pending.
  bool Sound(const Table& table, const std::string& after) {
    if (!G().pending.empty()) {
      Fail(std::to_string(G().pending.size()) + " moves still pending after " + after);
    } else if (!G().transit->IsEmpty()) {
      Fail("cards left in the transit pile after " + after);
    } else if (CardCounts(table) != dealt_ || !G().CardsMatchCensus()) {
      Fail("a card was lost or duplicated by " + after);
    }
    return !failed_;
  }

  std::vector<std::string> LegalDrags();
  std::vector<std::string> TriedDrags();
  Action RandomAction();
  Action StylusAction();
  // Plays `action` and checks it; true when it changed the table.
  bool Check(const Action& action);
  void CheckSaveAndLoad();
  void CheckReopen();
  bool GreedyStep(std::set<std::vector<PileShot>>& seen);

  int id_;
  Departure departure_;
  PlayDriver driver_;
  std::mt19937 random_;
  int deal_ = 0;
  std::map<int, int> dealt_;
  std::vector<std::string> log_;
  // The table before each action still in the history, with the history depth it had.
  std::vector<std::pair<int, Table>> history_;
  std::vector<bool> home_;  // stacked piles that were empty after the deal
  Reached* reached_ = nullptr;

 public:
  bool failed_ = false;
};

// Drags of each face-up card the game lets go onto every pile the game would take it on: the
// game's own checks, asked about a copy of the cards the drag would lift, so the table stays.
std::vector<std::string> Player::LegalDrags() {
  Game& g = G();
  std::vector<std::string> drags;
  Pile carried;
  carried.kind = g.transit->kind;
  carried.flags = g.transit->flags;
  for (std::size_t p = 0; p < g.piles.size(); ++p) {
    Pile* from = g.piles[p];
    if (from == g.transit) continue;
    for (int i = 0; i < from->Count(); ++i) {
      if (from->CardAt(i)->IsFaceDown() || !g.CanDrag(from, i)) continue;
      carried.cards.assign(from->cards.begin() + i, from->cards.end());
      for (std::size_t q = 0; q < g.piles.size(); ++q) {
        Pile* to = g.piles[q];
        if (q == p || to == g.transit || !to->HasFlag(pileflag::kDropTarget)) continue;
        if (g.CanDrop(to, &carried) && g.TryMove(&carried, from, to)) {
          drags.push_back("drag " + std::to_string(p) + " " + std::to_string(i) + " " +
                          std::to_string(q));
        }
      }
    }
  }
  return drags;
}

// Drags of the cards the game lets go, each onto one pile the game's drop check takes (for games
// that decide the drop itself) or, when none does, onto any drop target: mostly refusals.
std::vector<std::string> Player::TriedDrags() {
  Game& g = G();
  std::vector<std::string> drags;
  std::vector<int> targets;
  for (std::size_t q = 0; q < g.piles.size(); ++q) {
    if (g.piles[q] != g.transit && g.piles[q]->HasFlag(pileflag::kDropTarget)) {
      targets.push_back(static_cast<int>(q));
    }
  }
  if (targets.empty()) return drags;
  Pile carried;
  carried.kind = g.transit->kind;
  carried.flags = g.transit->flags;
  for (std::size_t p = 0; p < g.piles.size(); ++p) {
    Pile* from = g.piles[p];
    if (from == g.transit) continue;
    for (int i = 0; i < from->Count(); ++i) {
      if (!g.CanDrag(from, i)) continue;
      carried.cards.assign(from->cards.begin() + i, from->cards.end());
      std::vector<int> taken;
      for (int q : targets) {
        if (q != static_cast<int>(p) && g.CanDrop(g.piles[static_cast<std::size_t>(q)], &carried)) {
          taken.push_back(q);
        }
      }
      const std::vector<int>& pool = taken.empty() ? targets : taken;
      const int q = pool[static_cast<std::size_t>(Pick(static_cast<int>(pool.size())))];
      drags.push_back("drag " + std::to_string(p) + " " + std::to_string(i) + " " +
                      std::to_string(q));
    }
  }
  return drags;
}

// Down, moves and up at random points, some of them far outside the table, with ticks between.
Action Player::StylusAction() {
  Game& g = G();
  auto point = [&]() -> std::string {
    static const int kFar[] = {INT_MIN, -100000, -1, 0, 100000, INT_MAX};
    int x = 0;
    int y = 0;
    switch (Pick(4)) {
      case 0:
        x = kFar[Pick(6)];
        y = kFar[Pick(6)];
        break;
      case 1: {
        const Pile* p = g.piles[static_cast<std::size_t>(Pick(static_cast<int>(g.piles.size())))];
        const Rect r = p->GetRect();
        x = r.left + Pick(std::max(1, r.Width()));
        y = r.top + Pick(std::max(1, r.Height()));
        break;
      }
      default:
        x = Pick(std::max(1, g.ClientWidth()));
        y = Pick(std::max(1, g.ClientHeight()));
        break;
    }
    return std::to_string(x) + " " + std::to_string(y);
  };
  Action action{"down " + point()};
  for (int m = Pick(4); m > 0; --m) {
    action.push_back("move " + point());
    if (Pick(2) == 0) action.push_back("tick " + std::to_string(1 + Pick(3)));
  }
  if (Pick(6) != 0) action.push_back("up " + point());
  action.push_back("flush");
  return action;
}

Action Player::RandomAction() {
  const int roll = Pick(100);
  if (roll < 62) {
    const std::vector<std::string> legal = LegalDrags();
    if (!legal.empty())
      return {legal[static_cast<std::size_t>(Pick(static_cast<int>(legal.size())))]};
  }
  if (roll < 72) {
    const std::vector<std::string> tried = TriedDrags();
    if (!tried.empty())
      return {tried[static_cast<std::size_t>(Pick(static_cast<int>(tried.size())))]};
  }
  if (roll < 90) return {"tap " + std::to_string(Pick(static_cast<int>(G().piles.size()) - 1))};
  if (roll < 95) return StylusAction();
  if (roll < 97) return {"undo"};
  if (roll < 98) return {"command " + std::to_string(cmd::kUndo)};
  if (roll < 99) return {"command " + std::to_string(cmd::kRestart)};
  return {"command " + std::to_string(cmd::kDeal)};
}

bool Player::Check(const Action& action) {
  const std::string text = ActionText(action);
  const Table before = Shoot(G());
  const int depthBefore = G().undo.Count();
  Play(action);
  log_.push_back(text);
  ++reached_->actions;
  const Table after = Shoot(G());
  const int depthAfter = G().undo.Count();
  if (!Sound(after, "'" + text + "'")) return false;
  const bool changed = !after.SameAs(before);
  if (changed) ++reached_->changed;
  int tapped = -1;
  if (changed && std::sscanf(text.c_str(), "tap %d", &tapped) == 1 &&
      before.piles[static_cast<std::size_t>(tapped)].cards.empty()) {
    ++reached_->redeals;  // a tap on an empty stock that changed the table
  }
  const bool isUndo = text == "undo" || text == "command " + std::to_string(cmd::kUndo);
  const bool isDeal = text.rfind("command " + std::to_string(cmd::kDeal), 0) == 0 ||
                      text.rfind("command " + std::to_string(cmd::kRestart), 0) == 0;
  if (isDeal) {
    history_.clear();
    log_.push_back("  (now deal " + std::to_string(G().gameNumber) + ")");
    return changed;
  }
  if (isUndo) {
    if (depthBefore == 0) {
      if (changed)
        Fail("undo with an empty history changed the table: " + Difference(before, after));
      return changed;
    }
    if (history_.empty()) return changed;  // a group recorded before the last look we kept
    const auto [depth, table] = history_.back();
    history_.pop_back();
    if (const std::string m = Mismatch(table, after, departure_.undo); !m.empty()) {
      Fail("'" + text + "' did not give back the table before '" + log_[log_.size() - 2] +
           "': " + m);
    } else if (depthAfter != depth) {
      Fail("'" + text + "' left a history of " + std::to_string(depthAfter) + " moves instead of " +
           std::to_string(depth));
    }
    return changed;
  }
  if (!after.inProgress || depthAfter == 0) {
    // Won, lost, or a move that clears the history: nothing left to take back.
    history_.clear();
    return changed;
  }
  if (depthAfter < depthBefore) {
    history_.clear();
    return changed;
  }
  if (depthAfter == depthBefore) {
    if (changed && depthBefore > 0) {
      Fail("'" + text +
           "' changed the table without a record in the history: " + Difference(before, after));
    }
    return changed;
  }
  // Recorded: one undo gives back the table before, then the action is played again.
  ++reached_->undoChecks;
  Ask("undo");
  const Table undone = Shoot(G());
  if (!Sound(undone, "undo of '" + text + "'")) return changed;
  if (const std::string m = Mismatch(before, undone, departure_.undo); !m.empty()) {
    Fail("undo of '" + text + "' did not give back the table before it: " + m);
    return changed;
  }
  if (G().undo.Count() != depthBefore) {
    Fail("undo of '" + text + "' left a history of " + std::to_string(G().undo.Count()) +
         " moves instead of " + std::to_string(depthBefore));
    return changed;
  }
  Play(action);
  if (!departure_.replays) {
    if (G().undo.Count() > depthBefore) history_.emplace_back(depthBefore, before);
    return changed;
  }
  const Table again = Shoot(G());
  if (!Sound(again, "'" + text + "' played again")) return changed;
  if (const std::string m = Mismatch(after, again, departure_.undo); !m.empty()) {
    Fail("'" + text + "' played again after its undo gave another table: " + m);
    return changed;
  }
  history_.emplace_back(depthBefore, before);
  return changed;
}

void Player::CheckSaveAndLoad() {
  const Table before = Shoot(G());
  if (!before.inProgress) return;
  log_.push_back("save; load");
  if (!Ask("save").value("saved", false)) return Fail("the game could not be saved");
  if (!Ask("load").value("loaded", false)) return Fail("the saved game could not be loaded");
  const Table loaded = Shoot(G());
  history_.clear();
  if (const std::string m = Mismatch(before, loaded, departure_.load); !m.empty()) {
    Fail("save and load changed the table: " + m);
  }
  Sound(loaded, "save and load");
}

void Player::CheckReopen() {
  const Table before = Shoot(G());
  if (!before.inProgress) return;
  log_.push_back("save; game " + std::to_string(id_));
  if (!Ask("save").value("saved", false)) return Fail("the game could not be saved");
  if (!Open()) return Fail("the game could not be opened again");
  const Table reopened = Shoot(G());
  history_.clear();
  if (const std::string m = Mismatch(before, reopened, departure_.load); !m.empty()) {
    Fail("the reopened game shows another table: " + m);
  }
  Sound(reopened, "reopening the game");
}

// The greedy policy: cards home first (onto a stacked pile that was empty after the deal), then
// drags that turn up or free a card, other drags, then taps (stock, redeal). Positions seen
// before are taken back and the next choice tried. False when nothing leads anywhere new.
bool Player::GreedyStep(std::set<std::vector<PileShot>>& seen) {
  Game& g = G();
  std::vector<std::pair<int, Action>> choices;
  for (const std::string& line : LegalDrags()) {
    int p = 0, i = 0, q = 0;
    std::sscanf(line.c_str(), "drag %d %d %d", &p, &i, &q);
    const Pile* from = g.piles[static_cast<std::size_t>(p)];
    int rank = 2;
    if (i == from->Count() - 1 && home_[static_cast<std::size_t>(q)]) {
      rank = 0;  // a card home
    } else if (home_[static_cast<std::size_t>(p)]) {
      rank = 4;  // a card taken back from home
    } else if (i == 0 || from->CardAt(i - 1)->IsFaceDown()) {
      rank = 1;  // frees a pile or turns up a card
    }
    choices.emplace_back(rank, Action{line});
  }
  for (std::size_t p = 0; p + 1 < g.piles.size(); ++p) {
    if (g.piles[p] == g.transit) continue;
    choices.emplace_back(3, Action{"tap " + std::to_string(p)});
  }
  for (const std::string& line : TriedDrags()) choices.emplace_back(5, Action{line});
  std::shuffle(choices.begin(), choices.end(), Random());
  std::stable_sort(choices.begin(), choices.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [rank, action] : choices) {
    const int depth = G().undo.Count();
    const bool changed = Check(action);
    if (failed_) return false;
    if (!changed) continue;
    Table now = Shoot(G());
    if (!now.inProgress) return false;
    if (seen.insert(now.piles).second) return true;
    // Back to a position seen before: take it back when the history allows it.
    if (G().undo.Count() > depth) {
      Check({"undo"});
      if (failed_) return false;
    } else {
      return true;  // not undoable (a redeal, say): go on from here
    }
  }
  return false;
}

void Player::PlayDeal(int number, bool greedy, int actions, Reached& reached) {
  reached_ = &reached;
  deal_ = number;
  log_.clear();
  history_.clear();
  Ask("deal " + std::to_string(number));
  const Table dealt = Shoot(G());
  dealt_ = CardCounts(dealt);
  home_.clear();
  for (const Pile* p : G().piles) {
    home_.push_back(p->type == PileType::kStacked && p->IsEmpty() && p != G().transit);
  }
  if (!Sound(dealt, "the deal")) return;
  std::set<std::vector<PileShot>> seen{dealt.piles};
  for (int step = 0; step < actions && !failed_; ++step) {
    if (G().IsFinished()) break;
    const int roll = Pick(100);
    if (roll == 0) {
      CheckSaveAndLoad();
      continue;
    }
    if (roll == 1) {
      CheckReopen();
      continue;
    }
    if (greedy) {
      if (!GreedyStep(seen)) break;
    } else {
      Check(RandomAction());
    }
  }
  if (G().IsWon()) ++reached.wins;
  if (G().IsFinished() && !G().IsWon()) ++reached.losses;
}

class PropertyTest : public ::testing::TestWithParam<int> {};

TEST_P(PropertyTest, LegalPlayKeepsCardsAndUndoGivesBackEachTable) {
  const int id = GetParam();
  const std::filesystem::path saves =
      std::filesystem::temp_directory_path() /
      ("solvenna-property-" + std::to_string(::getpid()) + "-" + std::to_string(id));
  std::filesystem::remove_all(saves);
  Reached reached;
  {
    Player player(id, saves.string());
    ASSERT_TRUE(player.Open());
    const int rounds = Rounds();
    for (int d = 1; d <= kBudget.randomDeals * rounds && !player.failed_; ++d) {
      player.PlayDeal(d, false, kBudget.randomActions, reached);
    }
    for (int d = 1; d <= kBudget.greedyDeals * rounds && !player.failed_; ++d) {
      player.PlayDeal(1000 + d, true, kBudget.greedyActions, reached);
    }
  }
  std::filesystem::remove_all(saves);
  std::printf(
      "[ reached  ] game %d: %d actions, %d changed the table, %d undone and replayed, "
      "%d redeals, %d won, %d lost\n",
      id, reached.actions, reached.changed, reached.undoChecks, reached.redeals, reached.wins,
      reached.losses);
}

// A press on a card, then the stylus far off the table every way and released there: the lifted
// cards go home whole (in the sanitizer build: without an integer overflow on the way).
TEST(StylusFarOffTheTable, LiftedCardsGoHomeWhole) {
  PlayDriver driver(PlayOptions{});
  driver.Execute("game " + std::to_string(gameid::kFreecell));
  driver.Execute("deal 1");
  Game& game = *driver.CurrentGame();
  // A column of the deal, fanned downwards: its top card lies at the bottom of the pile.
  std::size_t column = 0;
  while (game.piles[column]->Count() < 5) ++column;
  const Table before = Shoot(game);
  const Rect r = game.piles[column]->GetRect();
  const std::string at = std::to_string(r.left + 5) + " " + std::to_string(r.bottom - 2);
  // Past the drag threshold, still on the card: the drag lifts it.
  const std::string lift =
      std::to_string(r.left + 5 + Game::kDragThreshold) + " " + std::to_string(r.bottom - 2);
  for (const std::string& line : std::vector<std::string>{
           "down " + at, "move " + lift, "move 2147483647 2147483647", "tick 2",
           "move -2147483648 -2147483648", "tick 2", "move 2147483647 -2147483648", "tick 1",
           "up -2147483648 2147483647", "flush"}) {
    EXPECT_FALSE(Json::parse(driver.Execute(line)).contains("error")) << line;
    if (line == "move " + lift) {
      EXPECT_TRUE(game.IsDragging());
    }
  }
  EXPECT_TRUE(game.transit->IsEmpty());
  EXPECT_FALSE(game.IsDragging());
  EXPECT_TRUE(game.CardsMatchCensus());
  EXPECT_EQ(Mismatch(before, Shoot(game), leave::kNothing), "");
}

INSTANTIATE_TEST_SUITE_P(EveryPlayableGame, PropertyTest, ::testing::ValuesIn(PlayableGames()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Game" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace solvenna
