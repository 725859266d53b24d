#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  if (callback) entries_.push_back({type, std::move(callback)});
}

void EventTrigger::RemoveAllListeners() { entries_.clear(); }

void EventTrigger::RemoveAllListeners(EventTriggerType type) {
  std::erase_if(entries_, [type](const Entry& e) { return e.type == type; });
}

unsigned EventTrigger::handledPointerEvents() const {
  unsigned kinds = 0;
  for (const Entry& e : entries_) {
    switch (e.type) {
      case EventTriggerType::PointerDown: kinds |= Down; break;
      case EventTriggerType::PointerUp: kinds |= Up; break;
      case EventTriggerType::PointerClick: kinds |= Click; break;
      case EventTriggerType::BeginDrag: kinds |= BeginDrag; break;
      case EventTriggerType::Drag: kinds |= Drag; break;
      case EventTriggerType::EndDrag: kinds |= EndDrag; break;
    }
  }
  // Begin and end of a drag need the drag itself routed here.
  if (kinds & (BeginDrag | EndDrag)) kinds |= Drag;
  // Up and click are sent to whatever took the press.
  if (kinds & Up) kinds |= Down;
  return kinds;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
  auto snapshot = entries_;  // a callback may change the listeners
  for (auto& entry : snapshot)
    if (entry.type == type) entry.callback(e);
}

}  // namespace engine
