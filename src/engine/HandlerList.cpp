/*
 * Keeps components in an indexed array where each component stores its own position under the
 * list's kind, so removal and flag changes need no search. Removing only blanks an entry, which
 * keeps the other stored positions valid until Compact slides the survivors down in order.
 */
#include "engine/HandlerList.h"

#include <typeinfo>

#include "engine/Component.h"

namespace engine {

void HandlerList::Add(Component& c, bool runnable) {
  if (!unhandled_.empty() && unhandled_.count(std::type_index(typeid(c)))) return;
  c.slot_[kind_] = static_cast<int>(entries_.size());
  entries_.push_back({&c, runnable});
}

void HandlerList::Remove(Component& c) {
  int slot = c.slot_[kind_];
  if (slot < 0) return;
  entries_[static_cast<size_t>(slot)] = {nullptr, false};
  c.slot_[kind_] = -1;
  holes_ = true;
}

void HandlerList::Drop(Component& c) {
  if (unhandled_.insert(std::type_index(typeid(c))).second) learned_ = true;
  Remove(c);
}

void HandlerList::SetRunnable(Component& c, bool runnable) {
  int slot = c.slot_[kind_];
  if (slot >= 0) entries_[static_cast<size_t>(slot)].runnable = runnable;
}

void HandlerList::Compact() {
  if (!holes_ && !learned_) return;
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Component* c = entries_[i].component;
    if (!c) continue;
    // Add turns away classes already in unhandled_, so a listed component can only match after a
    // newly learned class; otherwise the type lookup is skipped.
    if (learned_ && unhandled_.count(std::type_index(typeid(*c)))) {
      c->slot_[kind_] = -1;
      continue;
    }
    // With A, a hole and B listed, B moves from index 2 to 1 and its slot becomes 1.
    entries_[i].component->slot_[kind_] = static_cast<int>(out);
    entries_[out++] = entries_[i];
  }
  entries_.resize(out);
  holes_ = false;
  learned_ = false;
}

void HandlerList::Clear() {
  for (auto& e : entries_)
    if (e.component) e.component->slot_[kind_] = -1;
  entries_.clear();
  holes_ = false;
  learned_ = false;
}

}  // namespace engine
