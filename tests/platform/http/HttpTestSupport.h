#pragma once
// Collects completions of the HTTP client and drains the main-thread queue the way the frame loop
// does, so each test can check that every request completed exactly once, on this thread.
#include <chrono>
#include <functional>
#include <ostream>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/MainThreadQueue.h"
#include "platform/http/HttpClient.h"

namespace testing_http {

struct Outcome {
  int calls = 0;
  platform::HttpResponse response;
  std::thread::id thread;
};

// Runs main-thread work until `done` holds or `limit` passes; returns whether `done` held.
inline bool DrainUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    engine::MainThreadQueue::Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class CompletionLog {
 public:
  // A completion that records into a fresh outcome.
  platform::HttpClient::Completion Track(std::shared_ptr<Outcome>* handle = nullptr) {
    auto outcome = std::make_shared<Outcome>();
    outcomes_.push_back(outcome);
    if (handle != nullptr) *handle = outcome;
    return [outcome](const platform::HttpResponse& response) {
      ++outcome->calls;
      outcome->response = response;
      outcome->thread = std::this_thread::get_id();
    };
  }

  bool AllCompleted() const {
    for (const auto& outcome : outcomes_) {
      if (outcome->calls == 0) return false;
    }
    return true;
  }

  bool WaitAll(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    return DrainUntil([this] { return AllCompleted(); }, limit);
  }

  // Each tracked request ran its completion once, and on the draining thread.
  void ExpectEachExactlyOnce() const {
    for (size_t i = 0; i < outcomes_.size(); ++i) {
      EXPECT_EQ(outcomes_[i]->calls, 1) << "request " << i;
      if (outcomes_[i]->calls > 0) {
        EXPECT_EQ(outcomes_[i]->thread, std::this_thread::get_id()) << "request " << i;
      }
    }
  }

  const std::vector<std::shared_ptr<Outcome>>& outcomes() const { return outcomes_; }

 private:
  std::vector<std::shared_ptr<Outcome>> outcomes_;
};

}  // namespace testing_http

namespace platform {
// Readable failure messages in assertions.
inline void PrintTo(HttpError error, std::ostream* out) { *out << HttpErrorName(error); }
}  // namespace platform
