// Minimal engine queue and log for the platform tests while the engine library is not in the build
// yet. Same behaviour the adapters rely on: Post is thread-safe, Drain runs what was posted so far.
#include <iostream>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace engine {

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queue;
std::mutex logMutex;
bool capture = false;
std::string captured;
}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard lock(queueMutex);
  queue.push_back(std::move(action));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(queueMutex);
    batch.swap(queue);
  }
  for (auto& action : batch) action();
  return static_cast<int>(batch.size());
}

int MainThreadQueue::Pending() {
  std::lock_guard lock(queueMutex);
  return static_cast<int>(queue.size());
}

void Log::Write(Level, std::string_view text) {
  std::lock_guard lock(logMutex);
  if (capture) captured.append(text).append("\n");
}
void Log::OpenFile(const std::string&) {}
void Log::CloseFile() {}
void Log::SetStderrLevel(Level) {}
void Log::SetCapture(bool on) {
  std::lock_guard lock(logMutex);
  capture = on;
}
std::string Log::Captured() {
  std::lock_guard lock(logMutex);
  return captured;
}
void Log::ClearCapture() {
  std::lock_guard lock(logMutex);
  captured.clear();
}

}  // namespace engine
