// Ticking of the win or lose display.
#include "framework/end_game_display.h"

#include "platform/messages.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace solvenna {

EndGameDisplay::EndGameDisplay(bool wonGame, MessageSink* window)
    : Move(movekind::kEndGameDisplay), won(wonGame), window_(window) {}

void EndGameDisplay::Step() {
  if (IsDone()) return;
  if (ticks % kTicksPerFrame == 0) {
    ++frame;
    if (window_ != nullptr) window_->Invalidate();
  }
  ++ticks;
}

namespace {

std::int64_t CoveredArea(const Rect& place, const std::vector<Rect>& rects) {
  std::int64_t area = 0;
  for (const Rect& r : rects) {
    const Rect overlap = Intersect(place, r);
    area += static_cast<std::int64_t>(overlap.Width()) * overlap.Height();
  }
  return area;
}

// The places along one axis worth trying: the centre, both ends, and every position where the
// display just touches a rectangle's edge. The place nearest the centre within any free region
// lies at one of them, so nothing finer is needed.
std::vector<int> Stops(int length, int room, const std::vector<Rect>& cards,
                       const std::vector<Rect>& outlines, bool across) {
  const int last = room - length;
  if (last <= 0) return {last / 2};
  std::vector<int> stops = {last / 2, 0, last};
  for (const std::vector<Rect>* rects : {&cards, &outlines}) {
    for (const Rect& r : *rects) {
      stops.push_back(across ? r.right : r.bottom);
      stops.push_back((across ? r.left : r.top) - length);
    }
  }
  for (int& stop : stops) stop = std::clamp(stop, 0, last);
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  return stops;
}

}  // namespace

Rect PlaceEndDisplay(Size size, Size table, const std::vector<Rect>& cards,
                     const std::vector<Rect>& outlines) {
  const std::vector<int> xs = Stops(size.width, table.width, cards, outlines, true);
  const std::vector<int> ys = Stops(size.height, table.height, cards, outlines, false);
  // Twice the centres, so that odd sizes need no rounding.
  const std::int64_t centreX = table.width;
  const std::int64_t centreY = table.height;
  Rect best;
  std::tuple<std::int64_t, std::int64_t, std::int64_t> bestCost{-1, 0, 0};
  for (int y : ys) {
    for (int x : xs) {
      const Rect place{x, y, x + size.width, y + size.height};
      const std::int64_t dx = 2 * x + size.width - centreX;
      const std::int64_t dy = 2 * y + size.height - centreY;
      const std::tuple<std::int64_t, std::int64_t, std::int64_t> cost{
          CoveredArea(place, cards), CoveredArea(place, outlines), dx * dx + dy * dy};
      if (std::get<0>(bestCost) < 0 || cost < bestCost) {
        bestCost = cost;
        best = place;
      }
    }
  }
  return best;
}

}  // namespace solvenna
