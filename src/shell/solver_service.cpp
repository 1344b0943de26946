// The search threads: started detached and counted, their results posted back as queued calls.
#include "shell/solver_service.h"

#include <QMetaObject>

#include <thread>
#include <utility>

namespace solvenna {

SolverService::SolverService(QObject* parent) : QObject(parent) {}

SolverService::~SolverService() {
  for (int slot = 0; slot < kSlots; ++slot) Cancel(static_cast<Slot>(slot));
  std::unique_lock<std::mutex> guard(running_->lock);
  running_->idle.wait(guard, [this] { return running_->count == 0; });
}

void SolverService::Cancel(Slot slot) {
  Flag& flag = cancel_[static_cast<std::size_t>(slot)];
  if (flag) flag->store(true);
  flag.reset();
  ++serial_[static_cast<std::size_t>(slot)];
}

void SolverService::Launch(Slot slot,
                           std::function<std::function<void()>(const std::atomic<bool>&)> work) {
  Cancel(slot);
  const auto index = static_cast<std::size_t>(slot);
  Flag flag = std::make_shared<std::atomic<bool>>(false);
  cancel_[index] = flag;
  const std::uint64_t serial = serial_[index];
  {
    std::lock_guard<std::mutex> guard(running_->lock);
    ++running_->count;
  }
  // Detached, not joined: the window's thread never waits for a search, not even one that was
  // cancelled and is still winding down. The destructor waits for the count to fall to zero, so
  // `this` outlives every thread's last use of it.
  std::thread([this, flag, serial, index, work = std::move(work), running = running_] {
    std::function<void()> finish = work(*flag);
    QMetaObject::invokeMethod(
        this,
        [this, flag, serial, index, finish = std::move(finish)] {
          if (flag->load() || serial_[index] != serial) return;
          cancel_[index].reset();
          if (finish) finish();
        },
        Qt::QueuedConnection);
    std::lock_guard<std::mutex> guard(running->lock);
    --running->count;
    running->idle.notify_all();
  }).detach();
}

void SolverService::Solve(Slot slot, solver::Problem problem, std::int64_t nodes,
                          std::function<void(const solver::Result&)> done) {
  Launch(slot,
         [problem = std::move(problem), nodes, done = std::move(done),
          solve = solve](const std::atomic<bool>& cancel) -> std::function<void()> {
           solver::Limits limits;
           limits.nodes = nodes;
           limits.cancel = &cancel;
           solver::Result result = solve(problem, limits);
           return [done, result = std::move(result)] { done(result); };
         });
}

void SolverService::PickDeal(GameId id, std::string settings, int first,
                             std::function<void(int number, bool won)> done) {
  Launch(kDeal,
         [id, settings = std::move(settings), first, done = std::move(done), solve = solve,
          dealProblem = dealProblem, time = dealTime,
          nodes = dealNodes](const std::atomic<bool>& cancel) -> std::function<void()> {
           // The searches stop when the window cancels the pick or when the time is up, whichever
           // comes first; a watch on this thread's behalf notices both.
           std::atomic<bool> stop{false};
           std::mutex lock;
           std::condition_variable finished;
           bool over = false;
           std::thread watch([&] {
             const auto deadline = std::chrono::steady_clock::now() + time;
             std::unique_lock<std::mutex> guard(lock);
             while (!over && !cancel.load() && std::chrono::steady_clock::now() < deadline) {
               finished.wait_for(guard, std::chrono::milliseconds(5));
             }
             stop.store(true);
           });
           int number = ((first % kDealNumbers) + kDealNumbers) % kDealNumbers;
           int tried = number;
           bool won = false;
           for (int i = 0; i < kDealNumbers && !stop.load(); ++i) {
             tried = (number + i) % kDealNumbers;
             const solver::Problem problem = dealProblem(id, settings, tried);
             if (!problem.valid) break;
             solver::Limits limits;
             limits.nodes = nodes;
             limits.cancel = &stop;
             if (solve(problem, limits).verdict == solver::Verdict::kWon) {
               won = true;
               break;
             }
           }
           {
             std::lock_guard<std::mutex> guard(lock);
             over = true;
           }
           finished.notify_all();
           watch.join();
           return [done, tried, won] { done(tried, won); };
         });
}

}  // namespace solvenna
