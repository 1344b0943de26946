// Piles: ordered stacks of cards with a place on the table, a kind code chosen by the game,
// behaviour flags, an empty-pile marker and a cached image. Piles know no rules.
#pragma once

#include <cstdint>
#include <vector>

#include "model/card.h"
#include "model/rules.h"
#include "platform/binary_io.h"
#include "platform/bitmap.h"

namespace solvenna {

// Behaviour bits of Pile::flags.
namespace pileflag {
constexpr int kOutline = 0x01;       // show an outline or marker when empty
constexpr int kTransit = 0x02;       // the game's transit pile: never hit-tested
constexpr int kDropTarget = 0x04;    // considered when a dragged stack is released
constexpr int kCross = 0x08;         // empty pile shows the no-more-redeals marker / red cross
constexpr int kStockMarkers = 0x10;  // empty: marker 14 (with kCross) or 15
constexpr int kHitTest = 0x20;       // hit-testable by the stylus
constexpr int kDirty = 0x40;         // the card image cache must be rebuilt
constexpr int kKeepInside = 0x80;    // lifted by Layout to stay above the client bottom
constexpr int kGame1 = 0x100;        // game-defined, kept across save and load
constexpr int kGame2 = 0x200;
constexpr int kGameBits = kGame1 | kGame2;
constexpr int kSaved = kCross | kGameBits;                   // the bits a saved game may set
constexpr int kDefault = kOutline | kDropTarget | kHitTest;  // 0x25
}  // namespace pileflag

enum class PileType : std::int32_t { kStacked = 0, kFanned = 1, kWaste = 2 };

// What a pile is for in its game: the name a screen reader gives it ("Column 3") and what the
// solver counts as progress (cards on foundations). The transit pile and a pile no role fits
// are kOther.
enum class PileRole : std::uint8_t {
  kOther,
  kStock,
  kWaste,
  kFoundation,  // where cards are played off to win (a discard pile too)
  kColumn,      // the tableau
  kReserve,
  kCell,  // a free cell: holds one card
};

// Marker frames of the pile-marker strip.
namespace marker {
constexpr int kPlain = 13;
constexpr int kStockNoRedeal = 14;
constexpr int kStockRedeal = 15;
constexpr int kFrameCount = 21;
}  // namespace marker

// One pile as stored in a saved game.
struct PileRecord {
  std::int32_t kind = 0;
  std::int32_t emptyMarker = -1;
  std::int32_t flags = 0;
  std::vector<Card> cards;
};

class Pile {
 public:
  static constexpr int kReserve = 52;

  Pile();
  virtual ~Pile() = default;
  Pile(const Pile&) = delete;
  Pile& operator=(const Pile&) = delete;

  // Shuffles with the deal generator seeded by `number` (a negative number: a tick-derived one,
  // 0..999999); returns the seed used. Dirty.
  virtual int Shuffle(int number);
  virtual void Clear();
  virtual void Draw(Bitmap& target);
  virtual void GetNextCardPos(int& px, int& py) const;
  virtual int HitCard(int px, int py) const;
  virtual bool GetCardPos(int index, Point& pos) const;
  Card* CardAt(int index) { return &cards[static_cast<std::size_t>(index)]; }
  const Card* CardAt(int index) const { return &cards[static_cast<std::size_t>(index)]; }
  bool GetCard(int index, Card& card) const;
  bool SetCard(int index, const Card& card);
  bool GetCardAt(int px, int py, Card& card) const;
  virtual void MoveTopCardsTo(int count, Pile* dst);
  void MoveAllTo(Pile* dst, bool keepOrder);
  virtual void AddCard(const Card& card);
  void InsertCard(int index, const Card& card);
  void AddCards(int count, const Card* first);
  bool GetTopCard(Card& card) const;
  Card* TopCard() { return &cards.back(); }
  const Card* TopCard() const { return &cards.back(); }
  virtual void OnBeginDeal() {}
  virtual void OnEndDeal() {}
  virtual void GetRect(Rect& rect) const;
  Rect GetRect() const {
    Rect r;
    GetRect(r);
    return r;
  }
  virtual void GetExtent(Size& size) const;
  bool IsEmpty() const { return cards.empty(); }
  int Count() const { return static_cast<int>(cards.size()); }

  // Saved form: kind, count, marker, flags, then id and face of each card, bottom first.
  void Save(BinaryWriter& out) const;
  // Reads one record, refusing a count outside 0..maxCards, an id outside 0..51 or a face other
  // than 0/1. Nothing is changed on the pile.
  static bool ReadRecord(BinaryReader& in, int maxCards, PileRecord& record);
  // Takes a read record: the cards, the marker, and the saved cross and game bits ORed in.
  void ApplyRecord(const PileRecord& record);
  // ReadRecord, a kind check and ApplyRecord.
  bool Load(BinaryReader& in, int maxCards);

  virtual void RenderCache();
  void PrepareEmptyImage();

  void SetFaceRange(int faceDown, int from, int count);
  void SetEmptyMarker(int n);
  void SetCross(bool on);
  void SetTransit(bool on);
  void MarkDirty() { flags |= pileflag::kDirty; }
  bool IsDirty() const { return (flags & pileflag::kDirty) != 0; }
  bool HasFlag(int bit) const { return (flags & bit) != 0; }
  void RemoveCardAt(int index);
  void RemoveCard(int rank, int suit);

  // Is cards[from..top] a run where each card follows the one below it by `build`?
  //   column.IsSequence(index, Build::AlternateDown)
  bool IsSequence(int from, const Build& build) const;
  bool IsFullAlternatingRun() const;
  bool IsFullSuitRun() const;

  // The marker frame shown when the pile is empty (the stock markers win over emptyMarker).
  int MarkerFrame() const;
  // The cached image (valid after RenderCache on a non-empty pile).
  const Bitmap& CacheImage() const { return cache_; }

  std::vector<Card> cards;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t kind = 0;
  std::int32_t flags = pileflag::kDefault;
  PileType type = PileType::kStacked;
  std::int16_t emptyMarker = -1;
  PileRole role = PileRole::kOther;

 protected:
  Bitmap cache_;
  Bitmap emptyImage_;
};

class FannedPile : public Pile {
 public:
  FannedPile();

  void SetFan(int dir, int up, int down);
  // Offset between card k-1 and card k (k >= 1), tightened by FitSpread.
  int Step(int k) const;
  // Limits the spread (from the first card's corner to the top card's, along the fan) to
  // `maxSpread` pixels by tightening both steps alike, so that the top card stays whole inside
  // the room the pile has; a negative limit, or a fan that fits, keeps the steps as set. Taken
  // from the cards as they are now: called again after they change. The next card's place stays
  // inside the limit as well, where the pile will lie once it is fitted again with that card.
  void FitSpread(int maxSpread);
  bool IsTightened() const { return tightened_; }

  void GetNextCardPos(int& px, int& py) const override;
  int HitCard(int px, int py) const override;
  bool GetCardPos(int index, Point& pos) const override;
  void GetRect(Rect& rect) const override;
  using Pile::GetRect;
  void GetExtent(Size& size) const override;
  void RenderCache() override;

  std::int32_t upStep = 0;
  std::int32_t downStep = 4;
  std::int32_t direction = 0;  // 0 downward, 1 rightward

 private:
  bool tightened_ = false;
  int maxSpread_ = -1;
  int fitUp_ = 0;
  int fitDown_ = 0;
};

class WastePile : public Pile {
 public:
  WastePile();

  // Cards shown: min(max(1, visible), count).
  int ShownCount() const;
  void SetVisibleCount(int n);
  void SetMaxVisible(int n);

  void GetNextCardPos(int& px, int& py) const override;
  int HitCard(int px, int py) const override;
  bool GetCardPos(int index, Point& pos) const override;
  void GetRect(Rect& rect) const override;
  using Pile::GetRect;
  void GetExtent(Size& size) const override;
  void MoveTopCardsTo(int count, Pile* dst) override;
  void AddCard(const Card& card) override;
  void OnBeginDeal() override;
  void OnEndDeal() override;
  void RenderCache() override;

  std::int32_t step = 0;
  std::int32_t maxVisible = 3;
  std::int32_t visible = 3;
  std::int32_t direction = 0;  // 0 downward, 1 rightward
};

}  // namespace solvenna
