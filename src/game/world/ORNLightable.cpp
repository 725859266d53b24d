/*
 * Switches a lamp between night and day, with every setter ending in Apply so that the material's
 * glow and the light shape change together.
 */
#include "game/world/ORNLightable.h"

#include "game/gameplay/ORNCity.h"

namespace game {

void ORNLightable::Awake() { Apply(ORNCity::isNight); }

void ORNLightable::SetNight(bool useDelay) {
  // The delayed call uses the overload without arguments, so no second delay is drawn.
  if (useDelay) Invoke("SetNight", RandomDelay(), [this] { SetNight(); });
  else SetNight();
}

void ORNLightable::SetDay(bool useDelay) {
  if (useDelay) Invoke("SetDay", RandomDelay(), [this] { SetDay(); });
  else SetDay();
}

void ORNLightable::SetNight() { Apply(true); }
void ORNLightable::SetDay() { Apply(false); }

void ORNLightable::Apply(bool night) {
  // Either reference may be unset; the other part still switches.
  if (meshRenderer) {
    engine::MaterialPtr m = meshRenderer->material();
    if (m) {
      if (night) m->EnableKeyword(engine::Material::kEmission);
      else m->DisableKeyword(engine::Material::kEmission);
      meshRenderer->SetMaterial(m);
    }
  }
  if (lightShape) lightShape->SetActive(night);
}

}  // namespace game
