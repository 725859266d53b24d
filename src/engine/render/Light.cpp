/*
 * Keeps the light registry in step with each light's state: enabling adds it, disabling or
 * destroying removes it.
 */
#include "engine/render/Light.h"

#include "engine/render/Registry.h"

namespace engine {

Light::~Light() { Registry<Light>::Remove(this); }
void Light::OnEnable() { Registry<Light>::Add(this); }
void Light::OnDisable() { Registry<Light>::Remove(this); }
const std::vector<Light*>& Light::all() { return Registry<Light>::items(); }

}  // namespace engine
