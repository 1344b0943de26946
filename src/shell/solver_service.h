// Searches run off the window's thread: each on a thread of its own, its result brought back
// through Qt's event loop, so that the table never waits for one. Each kind of search has one
// slot; a new search of a kind, or Cancel, stops the one running in it at once and its result is
// never delivered.
#pragma once

#include <QObject>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "records/game_catalogue.h"
#include "solver/solver.h"

namespace solvenna {

class SolverService final : public QObject {
 public:
  using SolveFunction =
      std::function<solver::Result(const solver::Problem&, const solver::Limits&)>;
  using DealFunction =
      std::function<solver::Problem(GameId id, const std::string& settings, int number)>;

  enum Slot : int { kHint, kLive, kDeal, kSlots };

  // Random deal numbers run 0..999999; the search for a winnable one walks on from the first.
  static constexpr int kDealNumbers = 1000000;
  // What one deal may cost while a winnable one is picked: a few tries fit in the time allowed.
  static constexpr std::int64_t kDealNodes = 20000;
  static constexpr std::chrono::milliseconds kDealTime{2000};

  explicit SolverService(QObject* parent = nullptr);
  // Stops every search and waits for their threads (cancelled, they end at once).
  ~SolverService() override;

  // Searches `problem` within `nodes` in slot `slot`; `done` runs later on this object's thread
  // with the result, unless the slot was cancelled or given another search first.
  void Solve(Slot slot, solver::Problem problem, std::int64_t nodes,
             std::function<void(const solver::Result&)> done);
  // Tries deals of `id` from `first` on (with the options of `settings`) until one is proven
  // won, for at most `dealTime`; `done` gets the number and whether it was proven won (if not,
  // it is the last one tried). Slot kDeal.
  void PickDeal(GameId id, std::string settings, int first,
                std::function<void(int number, bool won)> done);
  void Cancel(Slot slot);
  // A search of the slot was started and neither delivered nor cancelled yet.
  bool Busy(Slot slot) const { return cancel_[static_cast<std::size_t>(slot)] != nullptr; }

  // The search and the deal maker every slot uses (tests put slow or scripted ones in).
  SolveFunction solve = solver::Solve;
  DealFunction dealProblem = solver::DealProblem;
  std::chrono::milliseconds dealTime = kDealTime;
  std::int64_t dealNodes = kDealNodes;

 private:
  // Threads still running; the destructor waits for none to be left.
  struct Running {
    std::mutex lock;
    std::condition_variable idle;
    int count = 0;
  };
  using Flag = std::shared_ptr<std::atomic<bool>>;
  // Runs `work` on a new thread in slot `slot`; what it returns runs on this object's thread
  // afterwards, if the slot still holds this search.
  void Launch(Slot slot, std::function<std::function<void()>(const std::atomic<bool>&)> work);

  std::shared_ptr<Running> running_ = std::make_shared<Running>();
  std::array<Flag, kSlots> cancel_{};
  std::array<std::uint64_t, kSlots> serial_{};
};

}  // namespace solvenna
