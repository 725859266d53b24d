#include "game/world/NightGlow.h"

#include "engine/GameObject.h"
#include "game/gameplay/ORNCity.h"

namespace game {

void NightGlow::Awake() {
  renderers_.clear();
  for (auto* r : GetComponentsInChildren<engine::MeshRenderer>(true)) renderers_.emplace_back(r);
  if (def_.isNightable) {
    if (ORNCity::isNight) SetNight();
    else SetDay();
  }
}

void NightGlow::SetNight(bool useDelay) {
  if (useDelay) Invoke("SetNight", RandomDelay(context()), [this] { SetNight(); });
  else SetNight();
}

void NightGlow::SetDay(bool useDelay) {
  if (useDelay) Invoke("SetDay", RandomDelay(context()), [this] { SetDay(); });
  else SetDay();
}

void NightGlow::SetNight() { SetEmission(true); }
void NightGlow::SetDay() { SetEmission(false); }

void NightGlow::SetEmission(bool on) {
  for (auto& r : renderers_) {
    if (!r) continue;
    // Every slot of the renderer: a building's windows need not be its first material, and a slot
    // without an emission colour adds nothing when its keyword is on.
    std::vector<engine::MaterialPtr> mats = r->materials();
    for (auto& m : mats) {
      if (!m) continue;
      if (on) m->EnableKeyword(engine::Material::kEmission);
      else m->DisableKeyword(engine::Material::kEmission);
    }
    r->SetMaterials(std::move(mats));
  }
}

}  // namespace game
