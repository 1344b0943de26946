#include "solver/search.h"

#include <algorithm>
#include <iterator>

#include "framework/game.h"
#include "solver/position.h"

namespace solvenna::solver {

// --- SeenTable -------------------------------------------------------------------------------

SeenTable::SeenTable(std::size_t limit) : slots_(std::size_t{1} << 12, 0), limit_(limit) {}

bool SeenTable::Insert(std::uint64_t hash) {
  if (hash == 0) hash = 1;  // 0 marks an empty slot
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    if (slots_[i] == hash) return false;
    if (slots_[i] == 0) {
      if (count_ >= limit_) {
        full_ = true;
        return false;
      }
      slots_[i] = hash;
      if (++count_ * 2 > slots_.size()) Grow();
      return true;
    }
  }
}

void SeenTable::Grow() {
  std::vector<std::uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint64_t h : old) {
    if (h == 0) continue;
    std::size_t i = h & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = h;
  }
}

// --- Search ----------------------------------------------------------------------------------

namespace {

// Moves a single action queues are few; a guard against a game that keeps queueing.
constexpr int kLandRounds = 64;

// What a table is worth, per card or pile (found by trying them on the first deals of Freecell,
// Klondike, Spider and every game).
struct Weights {
  int foundation = 100;  // a card on a foundation
  int hidden = 40;       // a face-down card in a column or reserve
  int emptyColumn = 30;
  int emptyCell = 12;
  int ordered = 4;    // a card on the next higher one (twice for the same suit)
  int blocking = 10;  // a card over a lower one
  int buried = 15;    // a card over one a foundation would take now
  int stock = 10;     // a card still in the stock or the waste: not yet in play
};
constexpr Weights kWeights;

// Two ways through the same space, each with a share of the budget in turn: a node waits in the
// open list at its worth less `depth` per move from the start. The broad way (of two alike tables
// the one nearer the start first) and the deep way (the most promising line followed down before
// anything aside) are each quick on deals the other finds hard.
struct Phase {
  int depth;
  int share;  // percent of the budget; the last phase takes what is left
};
constexpr Phase kPhases[] = {{5, 50}, {-200, 50}};

}  // namespace

namespace {

// The lowest card of `pile` a stylus can touch: any card of a fan, the shown cards of a waste,
// the top card of a stack.
int FirstReachable(const Pile& pile) {
  switch (pile.type) {
    case PileType::kFanned:
      return 0;
    case PileType::kWaste:
      return std::max(0, pile.Count() - static_cast<const WastePile&>(pile).ShownCount());
    case PileType::kStacked:
      break;
  }
  return std::max(0, pile.Count() - 1);
}

}  // namespace

Search::Search(Game& game, const Limits& limits)
    : game_(game), limits_(limits), seen_(std::max<std::size_t>(limits.tableEntries, 1)) {}

bool Search::Cancelled() const {
  return limits_.cancel != nullptr && limits_.cancel->load(std::memory_order_relaxed);
}

std::vector<Step> Search::Candidates() {
  std::vector<Step> steps;
  Game& g = game_;
  for (std::size_t p = 0; p < g.piles.size(); ++p) {
    const Pile* pile = g.piles[p];
    if (pile == g.transit || !pile->HasFlag(pileflag::kHitTest)) continue;
    steps.push_back({Step::Kind::kTap, static_cast<int>(p), std::max(0, pile->Count() - 1), -1});
  }
  Pile carried;
  carried.kind = g.transit->kind;
  carried.flags = g.transit->flags;
  for (std::size_t p = 0; p < g.piles.size(); ++p) {
    Pile* from = g.piles[p];
    if (from == g.transit) continue;
    for (int i = FirstReachable(*from); i < from->Count(); ++i) {
      if (from->CardAt(i)->IsFaceDown() || !g.CanDrag(from, i)) continue;
      carried.cards.assign(from->cards.begin() + i, from->cards.end());
      for (std::size_t q = 0; q < g.piles.size(); ++q) {
        Pile* to = g.piles[q];
        if (q == p || to == g.transit || !to->HasFlag(pileflag::kDropTarget)) continue;
        if (g.CanDrop(to, &carried) && g.TryMove(&carried, from, to)) {
          steps.push_back({Step::Kind::kDrag, static_cast<int>(p), i, static_cast<int>(q)});
        }
      }
    }
  }
  return steps;
}

bool Search::Play(const Step& step) {
  Game& g = game_;
  if (step.pile < 0 || step.pile >= static_cast<int>(g.piles.size())) return false;
  Pile* pile = g.piles[static_cast<std::size_t>(step.pile)];
  ended_ = false;
  if (step.kind == Step::Kind::kTap) {
    g.OnPilePressed(pile, step.index);
    g.OnPileTapped(pile, step.index);
  } else {
    if (step.target < 0 || step.target >= static_cast<int>(g.piles.size())) return false;
    Point corner;
    pile->GetCardPos(step.index, corner);
    if (!g.BeginDrag(pile, step.index, corner.x, corner.y)) return false;
    g.DropOn(g.piles[static_cast<std::size_t>(step.target)]);
  }
  const bool moved = g.HasPendingMoves();
  for (int i = 0; i < kLandRounds && g.HasPendingMoves(); ++i) g.FlushMoves();
  ended_ = g.IsFinished();
  g.ResetForSearch();
  return moved;
}

void Search::UpdateWanted() {
  // The foundations change seldom: ask their rules again only when one did.
  std::uint64_t signature = 0;
  for (const Pile* p : game_.piles) {
    if (p->role != PileRole::kFoundation) continue;
    signature = signature * 1000003u + static_cast<std::uint64_t>(p->Count()) * 64u +
                static_cast<std::uint64_t>(p->IsEmpty() ? 63 : p->TopCard()->id);
  }
  if (signature == wantedSignature_ && wanted_.size() == game_.piles.size()) return;
  wantedSignature_ = signature;
  wanted_.assign(game_.piles.size(), 0);
  for (std::size_t k = 0; k < game_.piles.size(); ++k) {
    const Pile* p = game_.piles[k];
    if (p->role != PileRole::kColumn && p->role != PileRole::kReserve) continue;
    for (int id = 0; id < kCardsPerDeck; ++id) {
      const Card card{id, 0};
      for (Pile* f : game_.piles) {
        if (f->role == PileRole::kFoundation && game_.CanPlace(p->kind, &card, f)) {
          wanted_[k] |= std::uint64_t{1} << id;
          break;
        }
      }
    }
  }
}

int Search::Score() {
  int onFoundations = 0;
  int hidden = 0;
  int emptyColumns = 0;
  int emptyCells = 0;
  int ordered = 0;
  int blocking = 0;
  int buried = 0;
  int inStock = 0;
  UpdateWanted();
  for (std::size_t k = 0; k < game_.piles.size(); ++k) {
    const Pile* p = game_.piles[k];
    switch (p->role) {
      case PileRole::kFoundation:
        onFoundations += p->Count();
        break;
      case PileRole::kCell:
        if (p->IsEmpty()) ++emptyCells;
        break;
      case PileRole::kStock:
      case PileRole::kWaste:
        inStock += p->Count();
        break;
      case PileRole::kColumn:
      case PileRole::kReserve: {
        if (p->IsEmpty() && p->role == PileRole::kColumn) ++emptyColumns;
        // A card lying over a lower one must move before the lower one can go up.
        int lowest = 99;
        const int count = p->Count();
        for (int i = 0; i < count; ++i) {
          const Card* c = p->CardAt(i);
          if (c->IsFaceDown()) {
            ++hidden;
          } else if (i > 0 && p->CardAt(i - 1)->IsFaceUp() &&
                     p->CardAt(i - 1)->Rank() == c->Rank() + 1) {
            ordered += p->CardAt(i - 1)->Suit() == c->Suit() ? 2 : 1;
          }
          if (c->Rank() > lowest) ++blocking;
          lowest = std::min(lowest, c->Rank());
          // A card a foundation would take now, under others: they are in its way.
          if (i + 1 < count && ((wanted_[k] >> c->id) & 1) != 0) buried += count - 1 - i;
        }
        break;
      }
      default:
        break;
    }
  }
  return kWeights.foundation * onFoundations - kWeights.hidden * hidden +
         kWeights.emptyColumn * emptyColumns + kWeights.emptyCell * emptyCells +
         kWeights.ordered * ordered - kWeights.blocking * blocking - kWeights.buried * buried -
         kWeights.stock * inStock;
}

Step Search::Node::ToStep() const {
  return {target == 0xFF ? Step::Kind::kTap : Step::Kind::kDrag, pile, index,
          target == 0xFF ? -1 : target};
}

Search::Node Search::MakeNode(std::uint32_t parent, std::uint32_t depth, const Step& step) {
  Node node;
  node.parent = parent;
  node.depth = depth;
  node.pile = static_cast<std::uint8_t>(step.pile);
  node.index = static_cast<std::uint16_t>(step.index);
  node.target = step.kind == Step::Kind::kTap ? 0xFF : static_cast<std::uint8_t>(step.target);
  return node;
}

bool Search::Reach(std::uint32_t id) {
  Node& node = nodes_[id];
  if (node.position != Node::kNoPosition) {
    return RestorePosition(game_, positions_[node.position]);
  }
  const Node& parent = nodes_[node.parent];
  if (!RestorePosition(game_, positions_[parent.position])) return false;
  // It changed the table when it was met (through moves, or set straight by a tap).
  Play(nodes_[id].ToStep());
  nodes_[id].position = static_cast<std::uint32_t>(positions_.size());
  positions_.push_back(EncodePosition(game_));
  return true;
}

Search::Outcome Search::Expand(std::uint32_t id, std::uint32_t& won) {
  // A table that cannot be set again proves nothing: stop rather than call the deal lost.
  if (!Reach(id)) return Outcome::kStopped;
  const std::string& position = positions_[nodes_[id].position];
  const std::uint64_t parentKey = TableKey();
  const std::uint32_t depth = nodes_[id].depth + 1;
  const std::vector<Step> steps = Candidates();
  bool changed = false;
  for (const Step& step : steps) {
    if (Cancelled()) return Outcome::kStopped;
    if (changed) RestorePosition(game_, position);
    // A family may also set its table straight from a tap (choosing a base card, say): what
    // counts is whether the table changed.
    const bool moved = Play(step);
    const std::uint64_t key = TableKey();
    changed = moved || key != parentKey;
    if (key == parentKey) continue;
    const bool isWon = game_.IsWon();
    // A table the game ends as lost (no move left by its own reckoning) leads nowhere.
    if (ended_ && !isWon) continue;
    if (!isWon && !seen_.Insert(key)) {
      if (seen_.Full()) return Outcome::kStopped;
      continue;
    }
    const auto childId = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(MakeNode(id, depth, step));
    if (isWon) {
      won = childId;
      return Outcome::kWon;
    }
    const int score = Score();
    open_.push({score - depthWeight_ * static_cast<int>(depth), childId});
    if (score > bestScore_) {
      bestScore_ = score;
      best_ = childId;
    }
  }
  return Outcome::kSearched;
}

std::uint64_t Search::TableKey() {
  std::size_t size = 0;
  for (const Pile* p : game_.piles) size += 4 + p->cards.size();
  const std::vector<std::uint8_t> state = game_.StateWords();
  std::string& key = keyScratch_;
  key.resize(size + state.size());
  char* at = key.data();
  for (Pile* p : game_.piles) {
    if (p == game_.transit) continue;
    const int count = p->Count();
    *at++ = static_cast<char>(count & 0xFF);
    *at++ = static_cast<char>(count >> 8);
    // A foundation the game lets nothing leave is only read at its top: which cards lie under it
    // (and in which order a discard pile got them) no rule asks. Its count, first and top card
    // stand for it.
    if (p->role == PileRole::kFoundation && count > 2 && !game_.CanDrag(p, count - 1)) {
      *at++ = static_cast<char>(p->CardAt(0)->id);
      *at++ = static_cast<char>(p->TopCard()->id);
    } else {
      for (const Card& c : p->cards) *at++ = static_cast<char>(c.id | (c.faceDown << 7));
    }
    *at++ = static_cast<char>(p->flags & pileflag::kSaved);
    *at++ = static_cast<char>(p->emptyMarker);
  }
  // The state words, those that only keep a score left out.
  for (std::size_t i = 0; i < state.size(); ++i) {
    if (i / 4 < scoreOnly_.size() && scoreOnly_[i / 4]) continue;
    *at++ = static_cast<char>(state[i]);
  }
  return HashPosition(std::string_view(key.data(), static_cast<std::size_t>(at - key.data())));
}

std::vector<Step> Search::LineTo(std::uint32_t id) const {
  std::vector<Step> line;
  for (; id != 0; id = nodes_[id].parent) line.push_back(nodes_[id].ToStep());
  std::reverse(line.begin(), line.end());
  return line;
}

Result Search::Run(const std::string& start) {
  Result result;
  // Steps keep their piles in a byte.
  if (game_.piles.size() > 0xFE || !RestorePosition(game_, start)) return result;
  game_.ResetForSearch();
  if (game_.IsWon()) {
    result.verdict = Verdict::kWon;
    return result;
  }
  // Words that only keep a score are left out when tables are compared.
  scoreOnly_ = game_.ScoreOnlyWords();
  int bestOfAll = 0;
  std::int64_t spent = 0;
  for (std::size_t k = 0; k < std::size(kPhases); ++k) {
    const Phase& phase = kPhases[k];
    const bool last = k + 1 == std::size(kPhases);
    const std::int64_t budget = last ? limits_.nodes - spent : limits_.nodes / 100 * phase.share;
    std::int64_t nodes = 0;
    std::uint32_t won = 0;
    const Outcome outcome = RunPhase(start, phase.depth, budget, nodes, won);
    spent += nodes;
    result.nodes = spent;
    if (outcome == Outcome::kWon) {
      result.verdict = Verdict::kWon;
      result.line = LineTo(won);
      return result;
    }
    if (outcome == Outcome::kSearched) {
      // Every table reachable was met: no order of looking changes that.
      result.verdict = Verdict::kLost;
      result.line.clear();
      return result;
    }
    if (k == 0 || bestScore_ > bestOfAll) {
      bestOfAll = bestScore_;
      result.line = LineTo(best_);
      if (result.line.empty() && nodes_.size() > 1) result.line = {nodes_[1].ToStep()};
    }
    if (Cancelled()) break;
  }
  result.cancelled = Cancelled();
  return result;
}

Search::Outcome Search::RunPhase(const std::string& start, int depthWeight, std::int64_t budget,
                                 std::int64_t& nodes, std::uint32_t& won) {
  depthWeight_ = depthWeight;
  seen_ = SeenTable(std::max<std::size_t>(limits_.tableEntries, 1));
  RestorePosition(game_, start);
  seen_.Insert(TableKey());
  nodes_.clear();
  positions_.clear();
  open_ = {};
  nodes_.push_back(Node{});
  nodes_[0].position = 0;
  positions_.push_back(start);
  bestScore_ = Score();
  best_ = 0;
  open_.push({bestScore_, 0});
  Outcome outcome = Outcome::kSearched;
  while (outcome == Outcome::kSearched && !open_.empty()) {
    if (Cancelled() || nodes >= budget) return Outcome::kStopped;
    const std::uint32_t id = open_.top().second;
    open_.pop();
    ++nodes;
    outcome = Expand(id, won);
  }
  return outcome;
}

}  // namespace solvenna::solver
