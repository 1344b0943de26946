// The game framework: drawing, stylus input, the move queue and its timer, automatic moves, the
// end of a game, options and saved games.
#include "framework/game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/end_game_display.h"
#include "framework/moves.h"
#include "framework/stats_dialog.h"
#include "framework/table_look.h"
#include "model/card_art.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "records/game_catalogue.h"
#include "records/settings.h"
#include "records/statistics.h"

namespace solvenna {

Animation animation = Animation::kNormal;

namespace {

constexpr int kTitleChars = 12;
constexpr int kAutoMoveTicks = 3;
constexpr char kRulesFile[] = "SolitaireRules.htm";
// Stylus points beyond any table are pulled in to this distance, so that no sum of a point, a
// card offset and a pile's size can overflow.
constexpr int kStylusLimit = 1 << 20;

int ClampStylus(int v) { return std::clamp(v, -kStylusLimit, kStylusLimit); }
// The one line of a table that has never been dealt.
constexpr char kStartHint[] = "Tap Deal (F2) to start";

EndGameDisplay* AsEndGameDisplay(Move* m) {
  return (m != nullptr && m->GetKind() == movekind::kEndGameDisplay)
             ? static_cast<EndGameDisplay*>(m)
             : nullptr;
}

bool IsEmptyHeader(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() != 20) return false;
  BinaryReader r(bytes);
  std::int32_t w[5];
  for (auto& v : w) r.GetInt32(v);
  return w[0] == -1 && w[1] == -1 && w[2] == 0 && w[3] == 0 && w[4] == -1;
}

}  // namespace

Game::Game(const Host& host, std::int32_t id) : view(host.view), gameId(id), host_(host) {
  undo.SetWindow(view);
}

Game::~Game() {
  pending.clear();
  // The view may already be going away: clear the history without notices.
  undo.SetWindow(nullptr);
  undo.Clear();
}

// --- Drawing ---------------------------------------------------------------------------------

Size Game::BufferSize() const {
  return {std::max(viewWidth_, clientWidth_), std::max(viewHeight_, clientHeight_)};
}

Point Game::TableOrigin() const {
  const Size buffer = BufferSize();
  return {(buffer.width - clientWidth_) / 2, (buffer.height - clientHeight_) / 2};
}

void Game::Render() {
  if (searchCopy_) return;
  if (clientWidth_ <= 0 || clientHeight_ <= 0) return;  // minimised: nothing to draw into
  if (placing_) return;                                 // the layout draws once it is complete
  TableLook& look = CurrentTableLook();
  const Size buffer = BufferSize();
  if (backBuffer_.GetSize() != buffer) {
    backBuffer_ = Bitmap(buffer.width, buffer.height);
    look.DiscardBackground();
  }
  bufferWidth = buffer.width;
  bufferHeight = buffer.height;
  overlayTexts_.clear();
  FitFans();
  look.PaintBackground(backBuffer_);
  {
    // The table's piles, texts and overlays in the table's own coordinates.
    DrawOffsetScope table(backBuffer_, TableOrigin());
    DrawPiles(backBuffer_);
    DrawOverlay(backBuffer_);
    DrawTableNotes(backBuffer_);
    DrawHint(backBuffer_);
    if (!inProgress && AllEmpty(~0)) DrawStartHint(backBuffer_);
    if (overlay_ == Overlay::kMenu) look.DrawMenu(backBuffer_);
    if (overlay_ == Overlay::kConfirm) look.DrawConfirmBox(backBuffer_);
  }
  Invalidate();
}

void Game::DrawOverlay(Bitmap&) {}

void Game::DrawStartHint(Bitmap& target) {
  NoteOverlayText(kStartHint);
  if (host_.text == nullptr) return;
  const Size size = host_.text->Measure(kStartHint);
  const int top = (clientHeight_ - size.height) / 2;
  const Rect box{0, top, clientWidth_, top + size.height};
  host_.text->DrawText(target, box, kStartHint, CurrentTableLook().TextColour(),
                       text::kCentre | text::kSingleLine);
}

bool Game::ShowHint(const HintMark& mark) {
  const int count = static_cast<int>(piles.size());
  if (mark.pile < 0 || mark.pile >= count || mark.index < 0 || mark.target >= count) return false;
  hint_ = mark;
  return true;
}

void Game::ClearHint() { hint_ = HintMark{}; }

void Game::SetTableNotes(std::vector<std::string> lines) { notes_ = std::move(lines); }

void Game::DrawTableNotes(Bitmap& target) {
  if (notes_.empty()) return;
  // Above the game's own texts, one line for each, so that none is written over.
  const int below = static_cast<int>(overlayTexts_.size());
  for (const std::string& line : notes_) NoteOverlayText(line);
  if (host_.text == nullptr) return;
  const int height = host_.text->Measure("Ag").height;
  const int margin = 2 * std::max(1, displayScale);
  int bottom = clientHeight_ - below * height;
  for (const std::string& line : notes_) {
    const Rect box{margin, bottom - height, clientWidth_ - margin, bottom};
    host_.text->DrawText(target, box, line, CurrentTableLook().TextColour(),
                         text::kRight | text::kSingleLine);
    bottom -= height;
  }
}

void Game::DrawHint(Bitmap& target) {
  if (!HasHint()) return;
  const int count = static_cast<int>(piles.size());
  if (hint_.pile >= count || hint_.target >= count) return;
  // Round the cards to move, and round the pile they go to, just outside each, a scale unit
  // wide: in the table's text colour, which every skin keeps readable on its table.
  const int s = std::max(1, displayScale);
  const Colour ink = CurrentTableLook().TextColour();
  auto outline = [&](Rect r) {
    r = Rect{r.left - s, r.top - s, r.right + s, r.bottom + s};
    for (int ring = 0; ring < s; ++ring) {
      DrawRectOutline(target, r.left + ring, r.top + ring, r.Width() - 2 * ring,
                      r.Height() - 2 * ring, ink);
    }
  };
  const Pile& from = *piles[static_cast<std::size_t>(hint_.pile)];
  // Every card from the index up, wherever the pile spreads them; a tap on an empty pile (or on
  // cards the pile does not show) marks the pile itself.
  Rect cards;
  for (int i = hint_.index; i < from.Count(); ++i) {
    Point corner;
    if (!from.GetCardPos(i, corner)) continue;
    const Rect card{corner.x, corner.y, corner.x + cardWidth, corner.y + cardHeight};
    cards = cards.IsEmpty()
                ? card
                : Rect{std::min(cards.left, card.left), std::min(cards.top, card.top),
                       std::max(cards.right, card.right), std::max(cards.bottom, card.bottom)};
  }
  outline(cards.IsEmpty() ? from.GetRect() : cards);
  if (hint_.target >= 0) outline(piles[static_cast<std::size_t>(hint_.target)]->GetRect());
}

void Game::DrawPiles(Bitmap& target) {
  for (Pile* p : piles) {
    if (p == transit && p->IsEmpty()) continue;  // the transit pile is never drawn empty
    p->Draw(target);
  }
}

void Game::Paint(Bitmap& screen) {
  screen = backBuffer_;
  EndGameDisplay* display = pending.empty() ? nullptr : AsEndGameDisplay(pending.front().get());
  if (display == nullptr || display->frame < 0) return;
  TableLook& look = CurrentTableLook();
  const Rect place = EndDisplayPlace();
  const Point origin = TableOrigin();
  int top = origin.y + place.top;
  if (host_.text != nullptr) {
    // The records of this game, one line each, over the pictures.
    for (const std::string& record : endRecords_) {
      const int height = host_.text->Measure(record).height;
      const Rect box{origin.x + place.left, top, origin.x + place.right, top + height};
      host_.text->DrawText(screen, box, record, look.TextColour(),
                           text::kCentre | text::kSingleLine);
      top += height;
    }
  }
  const Size pictures = look.EndGameSize(display->won);
  look.DrawEndGame(screen, display->won, display->frame,
                   {origin.x + place.left + (place.Width() - pictures.width) / 2, top});
}

const Bitmap& Game::Screen() {
  const EndGameDisplay* display =
      pending.empty() ? nullptr : AsEndGameDisplay(pending.front().get());
  if (display == nullptr || display->frame < 0) {
    endScreen_ = Bitmap();
    return backBuffer_;
  }
  Paint(endScreen_);
  return endScreen_;
}

Rect Game::EndDisplayPlace() {
  EndGameDisplay* display = pending.empty() ? nullptr : AsEndGameDisplay(pending.front().get());
  if (display == nullptr) return {};
  Size size = CurrentTableLook().EndGameSize(display->won);
  if (host_.text != nullptr) {
    for (const std::string& record : endRecords_) {
      const Size line = host_.text->Measure(record);
      size.width = std::max(size.width, line.width);
      size.height += line.height;
    }
  }
  if (size.width <= 0 || size.height <= 0) return {};
  std::vector<Rect> cards;
  std::vector<Rect> outlines;
  for (const Pile* p : piles) {
    if (p == transit && p->IsEmpty()) continue;
    if (!p->IsEmpty()) {
      cards.push_back(p->GetRect());
    } else if (p->HasFlag(pileflag::kOutline)) {
      outlines.push_back(p->GetRect());
    }
  }
  return PlaceEndDisplay(size, {clientWidth_, clientHeight_}, cards, outlines);
}

void Game::Invalidate() {
  if (view != nullptr) view->Invalidate();
}

// --- Layout ----------------------------------------------------------------------------------

void Game::Init() {
  if (transit == nullptr) {
    for (Pile* p : piles) {
      if (p->HasFlag(pileflag::kTransit)) {
        transit = p;
        break;
      }
    }
  }
  Render();
}

void Game::Layout() {
  placing_ = true;
  Init();
  placing_ = false;
  OnLayout();
  for (Pile* p : piles) {
    if (!p->HasFlag(pileflag::kKeepInside)) continue;
    const Rect r = p->GetRect();
    if (r.bottom > clientHeight_) {
      p->y = r.top + (clientHeight_ - r.bottom) - 5;
      p->x = r.left;
    }
  }
  FitFans();
  Render();
}

void Game::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
}

void Game::SetViewSize(int width, int height) {
  viewWidth_ = width;
  viewHeight_ = height;
}

int Game::FanRoom(const FannedPile& fan) const {
  const bool rightward = fan.direction == 1;
  // The fan's first card and the line it spreads along.
  const int start = rightward ? fan.x + cardWidth : fan.y + cardHeight;
  int limit = rightward ? clientWidth_ : clientHeight_;
  for (const Pile* other : piles) {
    if (other == &fan || other == transit) continue;
    // An empty pile without an outline shows nothing that a fan could hide.
    if (other->IsEmpty() && !other->HasFlag(pileflag::kOutline)) continue;
    const Rect r = other->GetRect();
    if (rightward) {
      if (r.left < start || r.bottom <= fan.y || r.top >= fan.y + cardHeight) continue;
      limit = std::min(limit, r.left);
    } else {
      if (r.top < start || r.right <= fan.x || r.left >= fan.x + cardWidth) continue;
      limit = std::min(limit, r.top);
    }
  }
  return std::max(0, limit - start);
}

void Game::FitFans() {
  if (searchCopy_) return;  // nothing is drawn or hit by the stylus
  for (Pile* p : piles) {
    if (p == transit || p->type != PileType::kFanned) continue;
    auto* fan = static_cast<FannedPile*>(p);
    fan->FitSpread(FanRoom(*fan));
  }
}

// --- Identity --------------------------------------------------------------------------------

std::string Game::GetName() const { return std::string(GetGameName(gameId)); }

std::string Game::TitleText() const {
  const std::string name = GetName();
  std::string title = name.substr(0, kTitleChars);
  if (name.size() > static_cast<std::size_t>(kTitleChars)) title += "..";
  if (gameNumber >= 0) title += " (" + std::to_string(gameNumber) + ")";
  return title;
}

void Game::UpdateTitle() {
  if (view != nullptr) view->Send(Message{msg::kSetTitle, 0, 0, TitleText()});
}

bool Game::OpenRules(std::int32_t id) const {
  const auto dir = ReadDirValue(host_.registry, "Help");
  if (!dir || host_.help == nullptr) return false;
  const std::string file = *dir + "/" + kRulesFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  return host_.help->Open(file, GetHelpAnchor(id));
}

// --- Input -----------------------------------------------------------------------------------

void Game::OnPilePressed(Pile*, int) {}
void Game::OnPileTapped(Pile*, int) {}
void Game::OnPileHeld(Pile*, int) {}
void Game::OnPileDoubleTapped(Pile*, int) {}

DragMove* Game::FrontDrag() const {
  if (pending.empty() || pending.front()->GetKind() != movekind::kDrag) return nullptr;
  return static_cast<DragMove*>(pending.front().get());
}

bool Game::BeginDrag(Pile* pile, int index, int x, int y) {
  if (transit == nullptr || !pending.empty() || !transit->IsEmpty()) return false;
  if (pile == nullptr || index < 0 || index >= pile->Count()) return false;
  Point corner;
  int dx = 0;
  int dy = 0;
  if (pile->GetCardPos(index, corner)) {
    dx = corner.x - x;
    dy = corner.y - y;
  }
  if (!CanDrag(pile, index)) return false;
  auto drag = std::make_unique<DragMove>();
  drag->Init(pile, transit, pile->Count() - index, dx, dy, x, y);
  QueueMove(std::move(drag));
  return true;
}

void Game::DropOn(Pile* target) {
  DragMove* drag = FrontDrag();
  if (transit == nullptr || drag == nullptr) return;
  Pile* source = drag->Source();
  if (target != nullptr && target != source && TryMove(transit, source, target)) {
    drag->SetDestination(target);
  } else {
    drag->SetDestination(source);
  }
}

void Game::DragTo(int x, int y) {
  if (DragMove* drag = FrontDrag()) drag->SetStylus(x, y);
}

bool Game::StartDragAt(int x, int y) {
  Pile* pile = HitPile(x, y);
  if (pile == nullptr) return false;
  return BeginDrag(pile, pile->HitCard(x, y), x, y);
}

void Game::Drop() {
  DragMove* drag = FrontDrag();
  if (drag == nullptr || transit == nullptr) return;
  const Rect r = transit->GetRect();
  const Point corners[4] = {
      {r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
  std::vector<Pile*> candidates;
  for (Pile* p : piles) {
    if (static_cast<int>(candidates.size()) >= kMaxDropCandidates) break;
    if (p == transit || !p->HasFlag(pileflag::kDropTarget)) continue;
    const Rect pr = p->GetRect();
    if (std::any_of(std::begin(corners), std::end(corners),
                    [&](const Point& c) { return pr.Contains(c.x, c.y); })) {
      candidates.push_back(p);
    }
  }
  Pile* choice = nullptr;
  long best = 0;
  for (Pile* p : candidates) {
    if (!CanDrop(p, transit)) continue;
    const Rect o = Intersect(p->GetRect(), r);
    const long area = o.IsEmpty() ? 0 : static_cast<long>(o.Width()) * o.Height();
    if (area > best) {
      best = area;
      choice = p;
    }
  }
  if (choice == nullptr && !candidates.empty()) choice = candidates.front();
  DropOn(choice);
}

void Game::CancelDrag() {
  DragMove* drag = FrontDrag();
  if (drag != nullptr && drag->Destination() == nullptr) drag->SetDestination(drag->Source());
  // The press that lifted the cards is over as well: the rest of it neither lifts them again nor
  // counts as a tap.
  if (dragging) downPile = nullptr;
  dragging = false;
}

void Game::OnStylusDown(int x, int y) {
  x = ClampStylus(x);
  y = ClampStylus(y);
  if (!pending.empty() && AsEndGameDisplay(pending.front().get()) != nullptr) {
    pending.pop_front();
    Render();
  }
  // A press while a drag is still open means its release was lost: the cards go home.
  if (dragging) CancelDrag();
  // A press while the deal is still being laid out finishes it at once and does nothing else.
  if (IsDealing() && overlay_ == Overlay::kNone) {
    FinishOpeningDeal();
    downPile = nullptr;
    return;
  }
  if (overlay_ != Overlay::kNone) {
    const Size size{clientWidth_, clientHeight_};
    if (view != nullptr) {
      if (overlay_ == Overlay::kMenu) CurrentTableLook().MenuPressed(x, y, size, *view);
      if (overlay_ == Overlay::kConfirm) {
        CurrentTableLook().ConfirmPressed(x, y, size, confirmGameId_, confirmNumber_, *view);
      }
    }
    return;
  }
  downX = x;
  downY = y;
  dragging = false;
  downPile = HitPile(x, y);
  if (downPile != nullptr) OnPilePressed(downPile, downPile->HitCard(x, y));
}

bool Game::OnOverlayKey(OverlayKey key) {
  if (overlay_ == Overlay::kNone || view == nullptr) return false;
  TableLook& look = CurrentTableLook();
  if (overlay_ == Overlay::kMenu) {
    if (look.MenuKey(key, *view)) Render();
  } else {
    look.ConfirmKey(key, confirmGameId_, confirmNumber_, *view);
  }
  return true;
}

void Game::OnStylusHold(int x, int y) {
  x = ClampStylus(x);
  y = ClampStylus(y);
  if (Pile* pile = HitPile(x, y)) OnPileHeld(pile, pile->HitCard(x, y));
}

void Game::OnStylusMove(int x, int y) {
  x = ClampStylus(x);
  y = ClampStylus(y);
  if (overlay_ != Overlay::kNone) return;
  if (dragging) {
    DragTo(x, y);
    return;
  }
  if (downPile == nullptr) return;  // no press on a pile is going on
  const std::int64_t dx = std::abs(std::int64_t{x} - downX);
  const std::int64_t dy = std::abs(std::int64_t{y} - downY);
  if (dx >= kDragThreshold || dy >= kDragThreshold || dx + dy > kDragThresholdSum) {
    if (StartDragAt(x, y)) dragging = true;
  }
}

void Game::OnStylusUp(int x, int y) {
  x = ClampStylus(x);
  y = ClampStylus(y);
  if (overlay_ != Overlay::kNone) {
    downPile = nullptr;
    return;
  }
  if (dragging) {
    Drop();
    dragging = false;
  } else if (downPile != nullptr && HitPile(x, y) == downPile) {
    OnPileTapped(downPile, downPile->HitCard(x, y));
  }
  downPile = nullptr;
}

void Game::OnStylusDoubleTap(int x, int y) {
  x = ClampStylus(x);
  y = ClampStylus(y);
  if (overlay_ != Overlay::kNone) return;
  if (Pile* pile = HitPile(x, y)) OnPileDoubleTapped(pile, pile->HitCard(x, y));
}

// --- Rules -----------------------------------------------------------------------------------

bool Game::CanDrop(Pile*, Pile*) { return true; }
bool Game::CanDrag(Pile*, int) { return false; }

bool Game::TryMove(Pile* transitPile, Pile* from, Pile* to) {
  if (transitPile == nullptr || transitPile->IsEmpty() || from == nullptr) return false;
  return CanPlace(from->kind, transitPile->CardAt(0), to);
}

bool Game::CanPlace(int, const Card*, Pile*) { return false; }

// --- Automatic moves -------------------------------------------------------------------------

void Game::AutoMoves() {}
bool Game::IsSafeAutoPlay(int, int) { return true; }

Pile* Game::FindTarget(int* start, Pile* pile, int index, int mask) {
  if (pile == nullptr || index < 0 || index >= pile->Count()) return nullptr;
  const int from = start != nullptr ? std::max(0, *start) : 0;
  for (int i = from; i < static_cast<int>(piles.size()); ++i) {
    Pile* candidate = piles[static_cast<std::size_t>(i)];
    if (candidate == pile || (candidate->kind & mask) != mask) continue;
    if (CanPlace(pile->kind, pile->CardAt(index), candidate)) {
      if (start != nullptr) *start = i;
      return candidate;
    }
  }
  return nullptr;
}

bool Game::AutoMoveCard(Pile* pile, int index, int mask, bool automatic) {
  if (pile == nullptr || pile->IsEmpty() || index != pile->Count() - 1) return false;
  const Card* card = pile->CardAt(index);
  if (automatic && !IsSafeAutoPlay(card->Rank(), card->Suit())) return false;
  Pile* target = FindTarget(nullptr, pile, index, mask);
  if (target == nullptr) return false;
  auto move = std::make_unique<CardMove>();
  move->Init(pile, target, transit, kAutoMoveTicks);
  if (!automatic) move->SetFlag(moveflag::kGroupStart, true);
  QueueMove(std::move(move));
  return true;
}

bool Game::AutoPlayAny(int sourceMask, int targetMask) {
  for (Pile* p : piles) {
    if (p->IsEmpty() || (p->kind & sourceMask) == 0 || p->TopCard()->IsFaceDown()) continue;
    if (AutoMoveCard(p, p->Count() - 1, targetMask, true)) return true;
  }
  return false;
}

bool Game::CanAutoPlayAny(int sourceMask, int targetMask) {
  for (Pile* p : piles) {
    if (p->IsEmpty() || (p->kind & sourceMask) == 0 || p->TopCard()->IsFaceDown()) continue;
    if (FindTarget(nullptr, p, p->Count() - 1, targetMask) != nullptr) return true;
  }
  return false;
}

bool Game::AllEmpty(int mask) const {
  return std::all_of(piles.begin(), piles.end(),
                     [mask](const Pile* p) { return (p->kind & mask) == 0 || p->IsEmpty(); });
}

// --- Timer and moves -------------------------------------------------------------------------

std::int64_t Game::Now() const {
  return host_.clock != nullptr ? host_.clock->NowMs() : DefaultClock().NowMs();
}

void Game::QueueMove(std::unique_ptr<Move> move) {
  if (move) pending.push_back(std::move(move));
}

void Game::OnMoveFinished(Move* move) {
  if (move != nullptr && move->startsClock) clockStart = Now();
  OnMoveDone(move);
}

void Game::FinishFront() {
  std::unique_ptr<Move> m = std::move(pending.front());
  if (m->GetKind() == movekind::kRedo) {
    FinishRedo(std::move(m));
    return;
  }
  OnMoveFinished(m.get());
  pending.pop_front();
#ifndef NDEBUG
  // Checked builds stop at the first move that loses or duplicates a card.
  if (!CardsMatchCensus()) {
    std::fprintf(stderr, "solvenna: move of kind %d changed the cards on the table\n",
                 m->GetKind());
    std::abort();
  }
#endif
  FitFans();
  if (m->isUndo && KeepForRedo(m)) {
    // Kept: what it moved is what a redo plays back.
  } else if (m->HasFlag(moveflag::kRecord) && m->IsUndoable()) {
    // The deal and the automatic moves that follow it are one step the player cannot take back.
    if (!openingDeal_) {
      // A new action: what was taken back can no longer be played again.
      ForgetRedo();
      undo.Push(std::move(m));
    }
  } else if (m->clearsHistory) {
    ForgetRedo();
    undo.Clear();
  }
  if (pending.empty()) {
    CheckGameOver();
    if (pending.empty()) openingDeal_ = false;
  }
}

void Game::FinishRedo(std::unique_ptr<Move> move) {
  auto* redo = static_cast<RedoMove*>(move.get());
  const std::shared_ptr<const RedoSnapshot> before = redo->Before();
  bool last = redo->IsLast();
  const bool failed = redo->Failed();
  if (!failed) {
    Move* original = redo->Original();
    original->isRedo = true;
    // The group holds every move its first playing queued: a game answering the move again must
    // not queue those a second time.
    const std::size_t queued = pending.size();
    OnMoveFinished(original);
    original->isRedo = false;
    while (pending.size() > queued) pending.pop_back();
  }
  pending.pop_front();
  undo.Push(redo->TakeOriginal());
  if (failed) {
    // A step that cannot be played again: the rest of its group is not played either, and the
    // table is set as the group left it.
    while (!last && !pending.empty() && pending.front()->GetKind() == movekind::kRedo) {
      auto* next = static_cast<RedoMove*>(pending.front().get());
      last = next->IsLast();
      undo.Push(next->TakeOriginal());
      pending.pop_front();
    }
  }
  if (last && before != nullptr) {
#ifndef NDEBUG
    // Checked builds stop at a redo that played a group to another table than it first left.
    for (std::size_t i = 0; !failed && i < piles.size() && i < before->piles.size(); ++i) {
      if (piles[i] == transit) continue;
      const auto& a = piles[i]->cards;
      const auto& b = before->piles[i].cards;
      const bool same = std::equal(a.begin(), a.end(), b.begin(), b.end(), [](auto& x, auto& y) {
        return x.id == y.id && x.faceDown == y.faceDown;
      });
      if (!same) {
        std::fprintf(stderr, "solvenna: redo left pile %zu otherwise than before the undo\n", i);
        std::abort();
      }
    }
#endif
    RestoreRedoSnapshot(*before);
  }
#ifndef NDEBUG
  if (!CardsMatchCensus()) {
    std::fprintf(stderr, "solvenna: a redo changed the cards on the table\n");
    std::abort();
  }
#endif
  if (pending.empty()) CheckGameOver();
}

std::shared_ptr<const RedoSnapshot> Game::TakeRedoSnapshot() {
  auto snapshot = std::make_shared<RedoSnapshot>();
  for (const Pile* p : piles) {
    snapshot->piles.push_back(PileRecord{p->kind, p->emptyMarker, p->flags, p->cards});
  }
  BinaryWriter state;
  WriteTrailer(state);
  snapshot->state = state.Bytes();
  return snapshot;
}

std::vector<std::uint8_t> Game::StateWords() {
  BinaryWriter state;
  WriteTrailer(state);
  return state.Bytes();
}

bool Game::SetStateWords(const std::vector<std::uint8_t>& words) {
  BinaryReader in(words);
  if (!ReadTrailer(in) || !in.AtEnd()) return false;
  ApplyTrailer();
  return true;
}

void Game::ResetForSearch() {
  pending.clear();
  dragging = false;
  downPile = nullptr;
  if (transit != nullptr) transit->cards.clear();
  if (!undo.IsEmpty() || undo.CanRedo()) undo.Clear();
  ForgetRedo();
  inProgress = true;
  openingDeal_ = false;
}

void Game::RestoreRedoSnapshot(const RedoSnapshot& snapshot) {
  if (snapshot.piles.size() != piles.size()) return;
  // Scores and counters as they stood before the undo, whichever way a game keeps them; then
  // the piles, whose markers a game may set from those counters.
  BinaryReader in(snapshot.state);
  if (ReadTrailer(in) && in.AtEnd()) ApplyTrailer();
  for (std::size_t i = 0; i < piles.size(); ++i) {
    Pile* p = piles[i];
    if (p == transit) continue;
    const PileRecord& r = snapshot.piles[i];
    p->cards = r.cards;
    p->emptyMarker = static_cast<std::int16_t>(r.emptyMarker);
    p->flags = (p->flags & ~pileflag::kSaved) | (r.flags & pileflag::kSaved);
    p->MarkDirty();
  }
}

bool Game::KeepForRedo(std::unique_ptr<Move>& move) {
  if (undoingLeft_ == 0) return false;
  for (std::size_t i = 0; i < undoing_.steps.size(); ++i) {
    RedoStep& step = undoing_.steps[i];
    if (step.inverse == nullptr && undoingInverses_[i] == move.get()) {
      step.inverse = std::move(move);
      if (--undoingLeft_ == 0) {
        undo.PushRedo(std::move(undoing_));
        undoing_ = {};
        undoingInverses_.clear();
      }
      return true;
    }
  }
  return false;
}

void Game::ForgetRedo() {
  undo.ClearRedo();
  undoing_ = {};
  undoingLeft_ = 0;
  undoingInverses_.clear();
}

bool Game::StepFront() {
  Move* m = pending.front().get();
  m->Step();
  if (!m->IsDone()) return false;
  FinishFront();
  return true;
}

void Game::OnTimer() {
  // Message boxes opened from game code run the event loop, which may deliver ticks meanwhile.
  if (inTimer_) return;
  inTimer_ = true;
  lastTick = Now();
  if (!pending.empty()) {
    int kind = pending.front()->GetKind();
    // The end display keeps its own pace and a drag waits for the player, whatever the choice.
    const bool paced = kind != movekind::kEndGameDisplay && kind != movekind::kDrag;
    int steps = 1;
    if (paced && animation == Animation::kFast) steps = 2;
    if (paced && animation == Animation::kOff) steps = kFlushLimit;
    bool finished = false;
    for (int i = 0; i < steps && !pending.empty(); ++i) {
      const int front = pending.front()->GetKind();
      if (i > 0 && (front == movekind::kEndGameDisplay || front == movekind::kDrag)) break;
      // Fast takes two steps of the same move; a move that finishes ends the tick's work.
      if (StepFront()) {
        finished = true;
        if (animation != Animation::kOff) break;
      }
    }
    if (finished) kind = movekind::kNone;
    if (kind != movekind::kEndGameDisplay) Render();
  }
  inTimer_ = false;
}

void Game::FlushMoves() {
  // A drag only ends when it has a destination: send it home rather than spin on it.
  CancelDrag();
  for (int i = 0; i < kFlushLimit && !pending.empty(); ++i) {
    if (EndGameDisplay* display = AsEndGameDisplay(pending.front().get())) display->Stop();
    StepFront();
  }
}

void Game::FinishOpeningDeal() {
  if (!IsDealing()) return;
  FlushMoves();
  Render();
}

void Game::Undo() {
  // A move still in play is not yet in the history: finish it, so undo takes back what the
  // player sees as the last action.
  FlushMoves();
  if (undo.IsEmpty()) return;
  RedoGroup group;
  group.before = TakeRedoSnapshot();
  std::vector<const Move*> inverses;
  bool redoable = true;
  while (!undo.IsEmpty()) {
    std::unique_ptr<Move> m = undo.TakeTop();
    const bool stop = m->HasFlag(moveflag::kGroupStart);
    std::unique_ptr<Move> inverse = MakeUndo(*m);
    if (inverse == nullptr) redoable = false;
    inverses.push_back(inverse.get());
    QueueMove(std::move(inverse));
    group.steps.push_back(RedoStep{std::move(m), nullptr});
    if (stop) break;
  }
  if (!redoable) {
    // A step that cannot be reversed cannot be played again, nor anything undone before it.
    ForgetRedo();
    return;
  }
  undoing_ = std::move(group);
  undoingInverses_ = std::move(inverses);
  undoingLeft_ = undoing_.steps.size();
}

void Game::Redo() {
  FlushMoves();
  if (!undo.CanRedo()) return;
  RedoGroup group = undo.TakeRedo();
  // Steps were taken back newest first; they play again oldest first.
  const std::size_t count = group.steps.size();
  for (std::size_t i = count; i-- > 0;) {
    QueueMove(std::make_unique<RedoMove>(std::move(group.steps[i]), group.before, i == 0));
  }
}

std::int64_t Game::ElapsedSeconds() const {
  if (clockStart < 0) return savedSeconds;
  return std::max<std::int64_t>(0, lastTick - clockStart) / 1000 + savedSeconds;
}

// --- End of game -----------------------------------------------------------------------------

void Game::EndGame(bool) {
  inProgress = false;
  ForgetRedo();
  undo.Clear();
}

void Game::CheckGameOver() {
  if (IsFinished()) return;
  const std::size_t before = pending.size();
  AutoMoves();
  if (pending.size() > before) return;
  const bool won = IsWon();
  if (won || !HasMovesLeft()) {
    if (searchCopy_) {
      // A search copy only notes the end: nothing is recorded or shown.
      inProgress = false;
      return;
    }
    endingOnTable_ = true;
    EndGame(false);
    endingOnTable_ = false;
    ShowResult(won);
  }
}

void Game::NoteRecord(std::string text) { endRecords_.push_back(std::move(text)); }

void Game::ShowResult(bool won) { QueueMove(std::make_unique<EndGameDisplay>(won, view)); }

bool Game::IsShowingResult() const {
  return !pending.empty() && pending.front()->GetKind() == movekind::kEndGameDisplay;
}

bool Game::CanAcceptCommand() {
  if (IsShowingResult()) {
    pending.pop_front();
    Render();
  }
  return overlay_ == Overlay::kNone;
}

void Game::BeginDeal(int seed) {
  if (IsShowingResult()) pending.pop_front();
  inProgress = true;
  clockStart = -1;
  lastTick = 0;
  ForgetRedo();
  undo.Clear();
  endRecords_.clear();
  // Only a deal still in flight can be followed by automatic moves of its own; a deal laid at
  // once leaves the next move to the player.
  openingDeal_ = !pending.empty();
  savedSeconds = 0;
  gameNumber = seed;
  UpdateTitle();
  TakeCardCensus();
}

// --- Options ---------------------------------------------------------------------------------

bool Game::ShowOptions() { return false; }
bool Game::ShowStatistics() { return false; }

void Game::ShowCustomize() {
  for (Pile* p : piles) p->MarkDirty();
  CurrentTableLook().DiscardBackground();
  Render();
}

std::string Game::SettingsKey() const { return GetName(); }

void Game::LoadOptions() {
  autocomplete = ReadBool(host_.registry, SettingsKey(), "Autocomplete", autocomplete);
  kingsOnly = ReadBool(host_.registry, SettingsKey(), "KingsOnly", kingsOnly);
}

void Game::SaveOptions() {
  Registry::Batch batch(host_.registry);
  WriteBool(host_.registry, SettingsKey(), "Autocomplete", autocomplete);
  WriteBool(host_.registry, SettingsKey(), "KingsOnly", kingsOnly);
}

// --- Saving ----------------------------------------------------------------------------------

std::string Game::SaveFilePath() const {
  const auto dir = ReadDirValue(host_.registry, "Save");
  if (!dir || dir->empty()) return {};
  return *dir + "/" + GetName() + kSavedGameExtension;
}

void RemoveLeftoverSaveTemporaries(const Registry* registry) {
  const auto dir = ReadDirValue(registry, "Save");
  if (dir && !dir->empty()) RemoveLeftoverTemporaries(*dir, kSavedGameExtension);
}

bool Game::WriteState(BinaryWriter& out) {
  if (IsFinished()) {
    for (std::int32_t w : {-1, -1, 0, 0, -1}) out.PutInt32(w);
    return false;
  }
  out.PutInt32(static_cast<std::int32_t>(piles.size()));
  out.PutInt32(saveTag);
  out.PutInt32(timing ? 1 : 0);
  out.PutInt32(timing ? static_cast<std::int32_t>(ElapsedSeconds()) : 0);
  out.PutInt32(gameNumber);
  for (const Pile* p : piles) p->Save(out);
  WriteTrailer(out);
  return true;
}

struct Game::SavedPosition {
  std::int32_t number = -1;
  bool timing = false;
  std::int32_t seconds = 0;
  std::vector<PileRecord> records;
};

bool Game::ParseState(BinaryReader& in, SavedPosition& position) {
  std::int32_t count = 0, tag = 0, timed = 0, seconds = 0, number = 0;
  if (!in.GetInt32(count) || !in.GetInt32(tag) || !in.GetInt32(timed) || !in.GetInt32(seconds) ||
      !in.GetInt32(number)) {
    return false;
  }
  if (count != static_cast<std::int32_t>(piles.size()) || tag != saveTag) return false;
  const int maxCards = kCardsPerDeck * MostCopiesOfACard();
  std::vector<PileRecord> records(piles.size());
  // The whole table against the deck: no card more often than the deck holds it.
  std::vector<int> copies(kCardsPerDeck, 0);
  for (std::size_t i = 0; i < piles.size(); ++i) {
    if (!Pile::ReadRecord(in, maxCards, records[i]) || records[i].kind != piles[i]->kind) {
      return false;
    }
    for (const Card& c : records[i].cards) {
      if (++copies[static_cast<std::size_t>(c.id)] > MostCopiesOfACard()) return false;
    }
    // A saved game never has cards in flight.
    if ((piles[i] == transit || piles[i]->HasFlag(pileflag::kTransit)) &&
        !records[i].cards.empty()) {
      return false;
    }
  }
  if (!ReadTrailer(in) || !in.AtEnd()) return false;
  position.number = number;
  position.timing = timed != 0;
  position.seconds = position.timing ? std::max(0, seconds) : 0;
  position.records = std::move(records);
  return true;
}

bool Game::AcceptsSavedGame(const std::vector<std::uint8_t>& bytes) {
  BinaryReader in(bytes);
  SavedPosition position;
  return ParseState(in, position);
}

bool Game::ReadState(BinaryReader& in) {
  SavedPosition position;
  if (!ParseState(in, position)) return false;

  pending.clear();
  for (std::size_t i = 0; i < piles.size(); ++i) piles[i]->ApplyRecord(position.records[i]);
  gameNumber = position.number;
  timing = position.timing;
  savedSeconds = position.seconds;
  lastTick = 0;
  inProgress = true;
  clockStart = -1;
  ForgetRedo();
  undo.Clear();
  openingDeal_ = false;
  endRecords_.clear();
  if (timing) clockStart = lastTick = Now();
  ApplyTrailer();
  TakeCardCensus();
  return true;
}

void Game::ReportSaveFailure(const std::string& path, const std::string& problem) const {
  std::error_code ec;
  const bool older = std::filesystem::exists(path, ec);
  std::fprintf(stderr, "solvenna: could not save the game in %s: %s%s\n", path.c_str(),
               problem.c_str(), older ? "; the older save is kept" : "");
  if (host_.boxes != nullptr) {
    host_.boxes->Inform(MessageBoxes::kCaption,
                        "The game could not be saved (" + problem + ")." +
                            (older ? " The last saved position of this game is kept." : ""));
  }
}

bool Game::SaveGame() {
  const std::string path = SaveFilePath();
  if (path.empty()) return false;
  // Cards in flight belong to no position: a drag goes back to its source, other moves land.
  FlushMoves();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  BinaryWriter out;
  const bool complete = WriteState(out);
  std::string problem;
  if (IsFinished()) {
    // The empty record must replace the file, or an older position of a game that has since been
    // counted could be resumed and counted again.
    if (!WriteFileAtomically(path, out.Bytes(), &problem)) {
      const bool removed = std::filesystem::remove(path, ec);
      std::fprintf(stderr, "solvenna: could not save the game: %s; %s\n", problem.c_str(),
                   removed ? "removed the older save" : "the older save is still there");
    }
    return false;
  }
  // An earlier position of the same game beats none: the older file goes only when a new one
  // that reads back stands in its place.
  if (!complete) {
    problem = "the position could not be written";
  } else if (!AcceptsSavedGame(out.Bytes())) {
    problem = "the position would not read back";
  } else if (WriteFileAtomically(path, out.Bytes(), &problem)) {
    return true;
  }
  ReportSaveFailure(path, problem);
  return false;
}

bool Game::LoadSavedGame() {
  bool ok = false;
  const std::string path = SaveFilePath();
  if (!path.empty()) {
    if (auto bytes = ReadRegularFile(path)) {
      BinaryReader in(*bytes);
      ok = ReadState(in);
      if (!ok) {
        inProgress = false;
        // Nothing of the position that was on the table survives: no move to play or undo.
        pending.clear();
        ForgetRedo();
        undo.Clear();
        for (Pile* p : piles) p->Clear();
        if (!IsEmptyHeader(*bytes)) {
          // Keep a damaged file for inspection instead of overwriting it with the next save.
          if (const auto aside = KeepAside(path)) {
            std::fprintf(stderr, "solvenna: the saved game %s is damaged; kept as %s\n",
                         path.c_str(), aside->c_str());
          } else {
            std::fprintf(stderr, "solvenna: the saved game %s is damaged\n", path.c_str());
          }
        }
      }
    }
  }
  UpdateTitle();
  return ok;
}

// --- Overlays --------------------------------------------------------------------------------

void Game::ShowConfirm(std::int32_t id, int number) {
  TableLook& look = CurrentTableLook();
  if (look.HasConfirmBox()) {
    overlay_ = Overlay::kConfirm;
    confirmGameId_ = id;
    confirmNumber_ = number;
    Render();
    return;
  }
  // Without a picture for the box, ask with a plain question instead of an invisible overlay.
  const bool yes =
      host_.boxes == nullptr ||
      host_.boxes->Ask(MessageBoxes::kCaption, "Abandon this game? It counts as lost.");
  if (yes && view != nullptr) view->Post(Message{msg::kStartDeal, id, number, {}});
}

void Game::HideConfirm() {
  if (overlay_ != Overlay::kConfirm) return;
  overlay_ = Overlay::kNone;
  Render();
}

void Game::ToggleMenu(int mode) {
  const bool open = overlay_ == Overlay::kMenu;
  bool wantOpen = open;
  if (mode == 1) wantOpen = true;
  if (mode == 2) wantOpen = false;
  if (mode == 3) wantOpen = !open;
  // A menu without a picture could never be closed again: it is not opened.
  if (wantOpen && !CurrentTableLook().HasMenu()) wantOpen = false;
  if (wantOpen == open || overlay_ == Overlay::kConfirm) return;
  overlay_ = wantOpen ? Overlay::kMenu : Overlay::kNone;
  if (wantOpen) CurrentTableLook().MenuOpened();
  Render();
}

// --- Piles -----------------------------------------------------------------------------------

void Game::AddPile(Pile* pile) {
  piles.push_back(pile);
  if (pile->HasFlag(pileflag::kTransit) && transit == nullptr) transit = pile;
}

Pile* Game::HitPile(int x, int y) const {
  for (auto it = piles.rbegin(); it != piles.rend(); ++it) {
    Pile* p = *it;
    if (!p->HasFlag(pileflag::kHitTest) || p->HasFlag(pileflag::kTransit)) continue;
    if (p->GetRect().Contains(x, y)) return p;
  }
  return nullptr;
}

void Game::TakeCardCensus() {
  census_.assign(kCardsPerDeck, 0);
  for (const Pile* p : piles) {
    for (const Card& c : p->cards) {
      if (c.id >= 0 && c.id < kCardsPerDeck) ++census_[static_cast<std::size_t>(c.id)];
    }
  }
}

bool Game::CardsMatchCensus() const {
  if (census_.empty()) return true;
  std::vector<int> counts(kCardsPerDeck, 0);
  for (const Pile* p : piles) {
    for (const Card& c : p->cards) {
      if (c.id < 0 || c.id >= kCardsPerDeck) return false;
      ++counts[static_cast<std::size_t>(c.id)];
    }
  }
  return counts == census_;
}

int Game::PileIndex(const Pile* pile) const {
  for (std::size_t i = 0; i < piles.size(); ++i) {
    if (piles[i] == pile) return static_cast<int>(i);
  }
  return -1;
}

// --- StatsGame -------------------------------------------------------------------------------

void StatsGame::EndGame(bool uncounted) {
  if (!inProgress) return;
  if (!uncounted) {
    const bool won = IsWon();
    if (won) {
      ++sessionWins;
    } else {
      ++sessionLosses;
    }
    RecordResult(GetHost().registry, won, StatsKeyName());
  }
  Game::EndGame(uncounted);
}

bool StatsGame::ShowStatistics() { return RunStatsDialog(*this, StatsKeyName()); }

}  // namespace solvenna
