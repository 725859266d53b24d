/*
 * Switches a lamp's glow and its light shape together, so that both show the same time of day.
 * Waking applies the current night flag at once, while a switch with a delay schedules the
 * overload without arguments, which ends in Apply. Either part may be unbound and is then skipped.
 */
#include "game/world/ORNLightable.h"

#include <utility>

#include "game/gameplay/ORNCity.h"

namespace game {

void ORNLightable::Bind(Parts parts) { parts_ = std::move(parts); }

void ORNLightable::Awake() { Apply(ORNCity::isNight); }

void ORNLightable::SetNight(bool useDelay) {
  // Each lamp draws its own delay, which spreads the change over several seconds.
  if (useDelay) Invoke("SetNight", RandomDelay(context()), [this] { SetNight(); });
  else SetNight();
}

void ORNLightable::SetDay(bool useDelay) {
  if (useDelay) Invoke("SetDay", RandomDelay(context()), [this] { SetDay(); });
  else SetDay();
}

void ORNLightable::SetNight() { Apply(true); }
void ORNLightable::SetDay() { Apply(false); }

void ORNLightable::Apply(bool night) {
  if (parts_.meshRenderer) {
    engine::MaterialPtr m = parts_.meshRenderer->material();
    if (m) {
      if (night) m->EnableKeyword(engine::Material::kEmission);
      else m->DisableKeyword(engine::Material::kEmission);
      parts_.meshRenderer->SetMaterial(m);
    }
  }
  if (parts_.lightShape) parts_.lightShape->SetActive(night);
}

}  // namespace game
