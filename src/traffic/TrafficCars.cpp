/*
 * Grows and empties three parallel arrays in step, since one slot number indexes them all.
 */
#include "traffic/TrafficCars.h"

#include "traffic/TrafficVehicle.h"

namespace traffic {

uint32_t TrafficCars::Add(Parts parts, float length, float width) {
  auto slot = static_cast<uint32_t>(motion_.size());
  Motion m;
  m.length = length;
  m.width = width;
  motion_.push_back(m);
  memory_.emplace_back();
  parts_.push_back(std::move(parts));
  // Reached through `parts_`, as `parts` has just been moved from.
  if (TrafficVehicle* v = parts_.back().handle.get()) v->Bind(this, slot);
  return slot;
}

void TrafficCars::Clear() {
  // Must run before `parts_` is cleared, which holds the handles.
  for (Parts& p : parts_)
    if (TrafficVehicle* v = p.handle.get()) v->Bind(nullptr, 0);
  motion_.clear();
  memory_.clear();
  parts_.clear();
}

}  // namespace traffic
