// Pile, FannedPile and WastePile: storage, geometry, hit testing, drawing cache and saved form.
#include "model/pile.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "model/card_art.h"
#include "model/deck.h"
#include "platform/clock.h"

namespace solvenna {

namespace {

// The no-more-redeals cross drawn over the plain empty image when no marker strip is loaded.
constexpr Colour kCrossColour = Rgb(255, 0, 0);
constexpr int kCrossPenWidth = 3;
constexpr int kCrossInsetX = 3;
constexpr int kCrossInsetY = 5;

constexpr int kFaceUp = 0;
constexpr int kFaceDown = 1;
constexpr int kRecordHeaderWords = 4;
constexpr std::size_t kBytesPerSavedCard = 8;

// Offsets along a pile's direction: rightward piles spread along x, every other pile along y.
Point Along(bool rightward, int offset) { return rightward ? Point{offset, 0} : Point{0, offset}; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pile

Pile::Pile() { cards.reserve(kReserve); }

int Pile::Shuffle(int number) {
  const int seed = DealSeed(number, DefaultClock());
  ShuffleCards(cards, seed);
  MarkDirty();
  return seed;
}

void Pile::Clear() {
  cards.clear();
  MarkDirty();
}

void Pile::Draw(Bitmap& target) {
  if (!cards.empty()) {
    RenderCache();
    // The rectangle's corner is (x, y) except for a waste spreading up or left, whose cache starts
    // at its newest card.
    const Rect rect = GetRect();
    BlendRect(target, rect.left, rect.top, cache_.Width(), cache_.Height(), cache_, 0, 0);
    return;
  }
  if (!HasFlag(pileflag::kOutline)) return;

  const CardPainter* painter = InstalledCardPainter();
  if (painter != nullptr && painter->HasPileMarkers()) {
    painter->DrawPileMarker(MarkerFrame(), target, x, y);
    return;
  }
  PrepareEmptyImage();
  CopyRect(target, x, y, emptyImage_.Width(), emptyImage_.Height(), emptyImage_, 0, 0);
  if (HasFlag(pileflag::kCross)) {
    const int left = x + kCrossInsetX;
    const int right = x + cardWidth - kCrossInsetX;
    const int top = y + kCrossInsetY;
    const int bottom = y + cardHeight - kCrossInsetY;
    DrawPolyline(target, {{left, top}, {right, bottom}}, kCrossColour, kCrossPenWidth);
    DrawPolyline(target, {{right, top}, {left, bottom}}, kCrossColour, kCrossPenWidth);
  }
}

void Pile::GetNextCardPos(int& px, int& py) const {
  px = x;
  py = y;
}

int Pile::HitCard(int px, int py) const {
  if (cards.empty() || !GetRect().Contains(px, py)) return -1;
  return Count() - 1;
}

bool Pile::GetCardPos(int index, Point& pos) const {
  if (index < 0 || index >= Count()) return false;
  pos = {x, y};
  return true;
}

bool Pile::GetCard(int index, Card& card) const {
  if (index < 0 || index >= Count()) {
    card.id = -1;
    return false;
  }
  card = cards[static_cast<std::size_t>(index)];
  return true;
}

bool Pile::SetCard(int index, const Card& card) {
  if (index < 0 || index >= Count()) return false;
  cards[static_cast<std::size_t>(index)] = card;
  return true;
}

bool Pile::GetCardAt(int px, int py, Card& card) const { return GetCard(HitCard(px, py), card); }

void Pile::MoveTopCardsTo(int count, Pile* dst) {
  if (count <= 0 || cards.empty()) return;
  const int moved = std::min(count, Count());
  // Taken out first, so that a pile moving cards onto itself never reads from its own growing
  // vector.
  const auto first = cards.end() - moved;
  std::vector<Card> taken(first, cards.end());
  cards.erase(first, cards.end());
  MarkDirty();
  if (dst == nullptr) return;
  dst->AddCards(moved, taken.data());
  dst->MarkDirty();
}

void Pile::MoveAllTo(Pile* dst, bool keepOrder) {
  std::vector<Card> taken;
  taken.swap(cards);
  cards.reserve(kReserve);
  Clear();
  if (dst == nullptr) return;
  if (keepOrder) {
    for (const Card& card : taken) dst->AddCard(card);
  } else {
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) dst->AddCard(*it);
  }
  dst->MarkDirty();
}

void Pile::AddCard(const Card& card) { cards.push_back(card); }

void Pile::InsertCard(int index, const Card& card) {
  if (index < 0 || index >= Count()) return;
  cards.insert(cards.begin() + index, card);
}

void Pile::AddCards(int count, const Card* first) {
  if (first == nullptr) return;
  for (int i = 0; i < count; ++i) AddCard(first[i]);
}

bool Pile::GetTopCard(Card& card) const { return GetCard(Count() - 1, card); }

void Pile::GetRect(Rect& rect) const {
  Size size;
  GetExtent(size);
  rect = {x, y, x + size.width, y + size.height};
}

void Pile::GetExtent(Size& size) const { size = {cardWidth, cardHeight}; }

void Pile::Save(BinaryWriter& out) const {
  out.PutInt32(kind);
  out.PutInt32(static_cast<std::int32_t>(cards.size()));
  out.PutInt32(emptyMarker);
  out.PutInt32(flags);
  for (const Card& card : cards) {
    out.PutInt32(card.id);
    out.PutInt32(card.faceDown);
  }
}

bool Pile::ReadRecord(BinaryReader& in, int maxCards, PileRecord& record) {
  std::int32_t header[kRecordHeaderWords];
  for (std::int32_t& word : header) {
    if (!in.GetInt32(word)) return false;
  }
  const std::int32_t count = header[1];
  // The count comes from a file: it is checked against the game's deck and against the bytes that
  // are actually there before anything is reserved for it.
  if (count < 0 || count > maxCards) return false;
  if (in.Remaining() / kBytesPerSavedCard < static_cast<std::size_t>(count)) return false;

  PileRecord read;
  read.kind = header[0];
  read.emptyMarker = header[2];
  read.flags = header[3];
  read.cards.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    Card card;
    if (!in.GetInt32(card.id) || !in.GetInt32(card.faceDown)) return false;
    if (card.id < 0 || card.id >= kCardsPerDeck) return false;
    if (card.faceDown != kFaceUp && card.faceDown != kFaceDown) return false;
    read.cards.push_back(card);
  }
  record = std::move(read);
  return true;
}

void Pile::ApplyRecord(const PileRecord& record) {
  cards = record.cards;
  emptyMarker = static_cast<std::int16_t>(record.emptyMarker & 0xFFFF);
  // Loading only ever adds the saved bits; the layout's own flags stay as the game set them.
  flags |= record.flags & pileflag::kSaved;
  MarkDirty();
}

bool Pile::Load(BinaryReader& in, int maxCards) {
  PileRecord record;
  if (!ReadRecord(in, maxCards, record) || record.kind != kind) return false;
  ApplyRecord(record);
  return true;
}

void Pile::RenderCache() {
  if (!IsDirty() || cards.empty()) return;
  // A fresh image each time: a painter whose back is smaller than a card must not leave the
  // previous top card showing around it.
  cache_ = Bitmap(cardWidth, cardHeight, kClear);
  DrawCard(cards.back(), cache_, 0, 0);
  flags &= ~pileflag::kDirty;
}

void Pile::PrepareEmptyImage() {
  // Built once per card size: the skin may replace the card geometry after the pile was first
  // drawn.
  if (emptyImage_.Width() != cardWidth || emptyImage_.Height() != cardHeight) {
    emptyImage_ = Bitmap(cardWidth, cardHeight, kEmptyPileBackground);
    FillPattern(emptyImage_, 0, 0, cardWidth, cardHeight, EmptyPilePattern());
  }
  flags &= ~pileflag::kDirty;
}

void Pile::SetFaceRange(int faceDown, int from, int count) {
  const int size = Count();
  const int begin = std::clamp(from, 0, size);
  int end = size;
  if (count != -1) {
    const long long last = static_cast<long long>(from) + std::max(count, 0);
    end = static_cast<int>(std::clamp<long long>(last, begin, size));
  }
  const std::int32_t face = faceDown != 0 ? kFaceDown : kFaceUp;
  for (int i = begin; i < end; ++i) cards[static_cast<std::size_t>(i)].faceDown = face;
  MarkDirty();
}

void Pile::SetEmptyMarker(int n) {
  emptyMarker = static_cast<std::int16_t>(n);
  MarkDirty();
}

void Pile::SetCross(bool on) {
  if (HasFlag(pileflag::kCross) == on) return;
  if (on) {
    flags |= pileflag::kCross;
  } else {
    flags &= ~pileflag::kCross;
  }
  MarkDirty();
}

void Pile::SetTransit(bool on) {
  if (on) {
    // Cards must never be dropped onto the pile that carries the dragged ones.
    flags = (flags | pileflag::kTransit) & ~pileflag::kDropTarget;
  } else {
    flags &= ~pileflag::kTransit;
  }
}

void Pile::RemoveCardAt(int index) {
  if (index < 0 || index >= Count()) return;
  cards.erase(cards.begin() + index);
}

void Pile::RemoveCard(int rank, int suit) {
  // Out-of-range values would alias another card's id (rank 13 of suit 0 is the Ace of suit 1).
  if (rank < 0 || rank >= kRanks || suit < 0 || suit >= kSuits) return;
  const int id = suit * kRanks + rank;
  const auto it =
      std::find_if(cards.begin(), cards.end(), [id](const Card& card) { return card.id == id; });
  if (it != cards.end()) cards.erase(it);
}

bool Pile::IsSequence(int from, const Build& build) const {
  if (from < 0 || from >= Count()) return false;
  for (int i = from; i + 1 < Count(); ++i) {
    if (!build.Follows(cards[static_cast<std::size_t>(i)],
                       cards[static_cast<std::size_t>(i + 1)])) {
      return false;
    }
  }
  return true;
}

bool Pile::IsFullAlternatingRun() const {
  return Count() == kRanks && cards.front().Rank() == kKing && IsSequence(0, Build::AlternateDown);
}

bool Pile::IsFullSuitRun() const {
  return Count() == kRanks && cards.front().Rank() == kKing && IsSequence(0, Build::SameSuitDown);
}

int Pile::MarkerFrame() const {
  if (HasFlag(pileflag::kStockMarkers)) {
    return HasFlag(pileflag::kCross) ? marker::kStockNoRedeal : marker::kStockRedeal;
  }
  // A marker read from a saved game may be any 16-bit value; one beyond the strip shows plain.
  if (emptyMarker >= 0 && emptyMarker < marker::kFrameCount) return emptyMarker;
  return marker::kPlain;
}

// ---------------------------------------------------------------------------------------------
// FannedPile

FannedPile::FannedPile() { type = PileType::kFanned; }

void FannedPile::SetFan(int dir, int up, int down) {
  direction = dir;
  upStep = up;
  downStep = down;
  // The cached image is laid out with the steps, so it is stale now.
  MarkDirty();
}

int FannedPile::Step(int k) const {
  if (k < 1 || k > Count()) return 0;
  const bool down = cards[static_cast<std::size_t>(k - 1)].IsFaceDown();
  if (tightened_) return down ? fitDown_ : fitUp_;
  return down ? downStep : upStep;
}

void FannedPile::FitSpread(int maxSpread) {
  long long ups = 0;
  long long downs = 0;
  for (int k = 1; k < Count(); ++k) {
    if (cards[static_cast<std::size_t>(k - 1)].IsFaceDown()) {
      ++downs;
    } else {
      ++ups;
    }
  }
  const long long natural = ups * upStep + downs * downStep;
  maxSpread_ = maxSpread;
  const bool before = tightened_;
  const int upBefore = fitUp_;
  const int downBefore = fitDown_;
  tightened_ = maxSpread >= 0 && natural > maxSpread && upStep >= 0 && downStep >= 0;
  if (tightened_) {
    // Both steps shrink in proportion; what rounding left over goes to the face-up step first,
    // since those are the cards the player reads.
    const long long room = maxSpread;
    long long up = upStep * room / natural;
    long long down = downStep * room / natural;
    while (up < upStep && ups * (up + 1) + downs * down <= room) ++up;
    while (down < downStep && ups * up + downs * (down + 1) <= room) ++down;
    fitUp_ = static_cast<int>(up);
    fitDown_ = static_cast<int>(down);
  }
  if (before != tightened_ || (tightened_ && (upBefore != fitUp_ || downBefore != fitDown_))) {
    MarkDirty();
  }
}

void FannedPile::GetNextCardPos(int& px, int& py) const {
  // Where the next card lands: on the slot itself for an empty pile, else one step past the top
  // card (the step taken after the top card, which depends on that card's face).
  Point pos{x, y};
  if (!cards.empty()) {
    int offset = 0;
    for (int k = 1; k < Count(); ++k) offset += Step(k);
    offset += Step(Count());
    if (maxSpread_ >= 0) offset = std::min(offset, maxSpread_);
    const Point along = Along(direction == 1, offset);
    pos.x += along.x;
    pos.y += along.y;
  }
  px = pos.x;
  py = pos.y;
}

int FannedPile::HitCard(int px, int py) const {
  if (cards.empty()) return -1;
  const Rect rect = GetRect();
  if (!rect.Contains(px, py)) return -1;
  const bool rightward = direction == 1;
  // The probe walks from the top card down the pile, so the uppermost card whose visible part is
  // under the point wins. It starts on the top card, which always lies at the far end of the
  // rectangle.
  Rect probe{rect.right - cardWidth, rect.bottom - cardHeight, rect.right, rect.bottom};
  if (rightward) {
    probe.top = rect.top;
    probe.bottom = rect.top + cardHeight;
  } else {
    probe.left = rect.left;
    probe.right = rect.left + cardWidth;
  }
  for (int i = Count() - 1; i >= 0; --i) {
    if (probe.Contains(px, py)) return i;
    const Point back = Along(rightward, Step(i));
    probe.left -= back.x;
    probe.right -= back.x;
    probe.top -= back.y;
    probe.bottom -= back.y;
  }
  return -1;
}

bool FannedPile::GetCardPos(int index, Point& pos) const {
  if (index < 0 || index >= Count()) return false;
  int offset = 0;
  for (int k = 1; k <= index; ++k) offset += Step(k);
  const Point along = Along(direction == 1, offset);
  pos = {x + along.x, y + along.y};
  return true;
}

void FannedPile::GetRect(Rect& rect) const {
  Size size;
  GetExtent(size);
  rect = {x, y, x + size.width, y + size.height};
}

void FannedPile::GetExtent(Size& size) const {
  int spread = 0;
  for (int k = 1; k < Count(); ++k) spread += Step(k);
  const Point along = Along(direction == 1, spread);
  size = {cardWidth + along.x, cardHeight + along.y};
}

void FannedPile::RenderCache() {
  if (!IsDirty() || cards.empty()) return;
  Size size;
  GetExtent(size);
  cache_ = Bitmap(size.width, size.height, kClear);
  const bool rightward = direction == 1;
  int offset = 0;
  for (int k = 0; k < Count(); ++k) {
    offset += Step(k);
    const Point at = Along(rightward, offset);
    DrawCard(cards[static_cast<std::size_t>(k)], cache_, at.x, at.y);
  }
  flags &= ~pileflag::kDirty;
}

// ---------------------------------------------------------------------------------------------
// WastePile

WastePile::WastePile() { type = PileType::kWaste; }

int WastePile::ShownCount() const { return std::min(std::max(1, visible), Count()); }

void WastePile::SetVisibleCount(int n) {
  visible = n;
  MarkDirty();
}

void WastePile::SetMaxVisible(int n) {
  if (maxVisible == n) return;
  maxVisible = n;
  MarkDirty();
}

void WastePile::GetNextCardPos(int& px, int& py) const {
  // Where the card would lie once AddCard has counted it in.
  const int nextVisible = visible + 1 > maxVisible ? 1 : visible + 1;
  const int shown = std::min(std::max(1, nextVisible), Count() + 1);
  const Point along = Along(direction == 1, step * (shown - 1));
  px = x + along.x;
  py = y + along.y;
}

int WastePile::HitCard(int px, int py) const {
  if (cards.empty()) return -1;
  const Rect rect = GetRect();
  if (!rect.Contains(px, py)) return -1;
  const int shown = ShownCount();
  const bool rightward = direction == 1;
  for (int k = shown; k >= 1; --k) {
    const Point shift = Along(rightward, step * (k - 1));
    const Rect moved{rect.left + shift.x, rect.top + shift.y, rect.right + shift.x,
                     rect.bottom + shift.y};
    if (moved.Contains(px, py)) return Count() - 1 - (shown - k);
  }
  return -1;
}

bool WastePile::GetCardPos(int index, Point& pos) const {
  if (index < 0 || index >= Count()) return false;
  pos = {x, y};
  const int shown = ShownCount();
  const int fromTop = Count() - 1 - index;
  if (shown >= 2 && fromTop < shown) {
    const Point along = Along(direction == 1, step * (shown - 1 - fromTop));
    pos.x += along.x;
    pos.y += along.y;
  }
  return true;
}

void WastePile::GetRect(Rect& rect) const {
  Size size;
  GetExtent(size);
  Point corner{x, y};
  if (Count() > 1 && step < 0) {
    const Point along = Along(direction == 1, (ShownCount() - 1) * step);
    corner.x += along.x;
    corner.y += along.y;
  }
  rect = {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
}

void WastePile::GetExtent(Size& size) const {
  size = {cardWidth, cardHeight};
  if (cards.empty()) return;
  const Point along = Along(direction == 1, (ShownCount() - 1) * std::abs(step));
  size.width += along.x;
  size.height += along.y;
}

void WastePile::MoveTopCardsTo(int count, Pile* dst) {
  if (count <= 0 || cards.empty()) return;
  // Counted by what actually leaves, so that moving the cards back restores the shown count.
  visible -= std::min(count, Count());
  Pile::MoveTopCardsTo(count, dst);
}

void WastePile::AddCard(const Card& card) {
  Pile::AddCard(card);
  if (++visible > maxVisible) visible = 1;
}

void WastePile::OnBeginDeal() { visible = 0; }

void WastePile::OnEndDeal() {}

void WastePile::RenderCache() {
  if (!IsDirty() || cards.empty()) return;
  Size size;
  GetExtent(size);
  cache_ = Bitmap(size.width, size.height, kClear);
  const int shown = ShownCount();
  const bool rightward = direction == 1;
  int offset = step < 0 ? -(shown - 1) * step : 0;
  for (int i = Count() - shown; i < Count(); ++i) {
    const Point at = Along(rightward, offset);
    DrawCard(cards[static_cast<std::size_t>(i)], cache_, at.x, at.y);
    offset += step;
  }
  flags &= ~pileflag::kDirty;
}

}  // namespace solvenna
