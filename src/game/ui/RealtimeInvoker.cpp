/*
 * Holds pending calls in a list, each with its due time on the unscaled clock, until Tick takes
 * out and runs those that are due. Names need not be unique: a second Invoke of a name adds
 * another call beside the first.
 */
#include "game/ui/RealtimeInvoker.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

void RealtimeInvoker::Invoke(const std::string& name, float seconds, std::function<void()> action) {
  calls_.push_back({name, engine::Time::unscaledTimeAsDouble() + std::max(0.0f, seconds), nextOrder_++, std::move(action)});
}

void RealtimeInvoker::Cancel(const std::string& name) {
  std::erase_if(calls_, [&](const Call& c) { return c.name == name; });
}

bool RealtimeInvoker::IsInvoking(const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; });
}

void RealtimeInvoker::Tick() {
  // Frames land on whole steps of the clock; the slack keeps a 2 s delay from slipping a frame.
  double now = engine::Time::unscaledTimeAsDouble() + 1e-6;
  // Due calls leave the list before any action runs, so an action can call Invoke or Cancel
  // without disturbing this loop.
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& c : due) c.action();
}

}  // namespace game
