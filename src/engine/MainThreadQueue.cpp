/*
 * Collects callbacks under a mutex and runs them in posting order on the thread that calls Drain.
 */
#include "engine/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
std::mutex mutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(action));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // Taking the batch under the lock and running it outside lets an action call Post without
    // deadlocking.
    batch.swap(queue);
  }
  for (auto& a : batch) {
    try {
      // An action that throws a std::exception is logged, and the rest still run.
      a();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread action failed: ") + e.what());
    }
  }
  return static_cast<int>(batch.size());
}

int MainThreadQueue::Pending() {
  std::lock_guard lock(mutex);
  return static_cast<int>(queue.size());
}

}  // namespace engine
