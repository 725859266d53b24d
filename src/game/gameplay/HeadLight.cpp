#include "game/gameplay/HeadLight.h"

namespace game {

void HeadLight::Start() {
  // Lamps switched on before the first frame (a night drive's low beam) stay on.
  if (status_ != Status::OFF) return;
  for (auto& o : parts_.ob)
    if (o) o->SetActive(false);
}

void HeadLight::Show(size_t i, bool on) {
  if (i < parts_.ob.size() && parts_.ob[i]) parts_.ob[i]->SetActive(on);
}

void HeadLight::SetLamps(float intensity, const float* tilt, float range, float cutoff) {
  for (auto* lamp : {parts_.lightR.get(), parts_.lightL.get()}) {
    if (!lamp) continue;
    lamp->intensity = intensity;
    lamp->range = range;
    lamp->cutoffAngle = cutoff;
    lamp->falloff = engine::Light::Falloff::Beam;
    if (tilt) {
      // Only the pitch: a lamp aimed outwards keeps its aim.
      glm::vec3 e = lamp->transform().localEulerAngles();
      e.x = *tilt;
      lamp->transform().SetLocalEulerAngles(e);
    }
  }
}

void HeadLight::SetSpeedo(bool on) {
  if (!parts_.speedometer) return;
  engine::MaterialPtr m = parts_.speedometer->material();
  if (!m) return;
  if (on) m->EnableKeyword(engine::Material::kEmission);
  else m->DisableKeyword(engine::Material::kEmission);
  parts_.speedometer->SetMaterial(m);
}

void HeadLight::TurnOff() {
  for (size_t i = 0; i < parts_.ob.size(); ++i) Show(i, false);
  SetLamps(0, nullptr, kLowRange, kLowCutoff);
  if (parts_.interior) parts_.interior->SetActive(false);
  TurnOffSpeedo();
  status_ = Status::OFF;
}

void HeadLight::TurnLow() {
  Show(0, true);
  Show(1, true);
  Show(2, false);
  SetLamps(kLowIntensity, &kLowTilt, kLowRange, kLowCutoff);
  if (parts_.interior) parts_.interior->SetActive(true);
  TurnOnSpeedo();
  status_ = Status::LOW;
}

void HeadLight::TurnHi() {
  // The cabin light and speedometer stay as the low beam left them.
  static constexpr float kLevel = 0;
  Show(0, true);
  Show(1, false);
  Show(2, true);
  static constexpr float kNoCutoff = 90;
  SetLamps(kHighIntensity, &kLevel, kHighRange, kNoCutoff);
  status_ = Status::HI;
}

}  // namespace game
