/*
 * Keeps enabled probes in a shared registry and picks the active one by scanning that list on each
 * call.
 */
#include "engine/render/ReflectionProbe.h"

#include "engine/render/Registry.h"

namespace engine {

ReflectionProbe::~ReflectionProbe() { Registry<ReflectionProbe>::Remove(this); }
void ReflectionProbe::OnEnable() { Registry<ReflectionProbe>::Add(this); }
void ReflectionProbe::OnDisable() { Registry<ReflectionProbe>::Remove(this); }

ReflectionProbe* ReflectionProbe::active() {
  ReflectionProbe* best = nullptr;
  // The comparison is strict, so among equal importances the probe enabled first wins.
  for (ReflectionProbe* p : Registry<ReflectionProbe>::items())
    if (!best || p->importance > best->importance) best = p;
  return best;
}

}  // namespace engine
