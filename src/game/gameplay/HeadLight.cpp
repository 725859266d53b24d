#include "game/gameplay/HeadLight.h"

namespace game {

void HeadLight::Start() {
  // Lamps switched on before the first frame (a night drive's low beam) stay on.
  if (_status != Status::OFF) return;
  for (auto& o : _parts.ob)
    if (o) o->SetActive(false);
}

void HeadLight::Show(size_t i, bool on) {
  if (i < _parts.ob.size() && _parts.ob[i]) _parts.ob[i]->SetActive(on);
}

void HeadLight::SetLamps(float intensity, const float* tilt, float range, float cutoff) {
  for (auto* lamp : {_parts.lightR.get(), _parts.lightL.get()}) {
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
  if (!_parts.speedometer) return;
  engine::MaterialPtr m = _parts.speedometer->material();
  if (!m) return;
  if (on) m->EnableKeyword(engine::Material::kEmission);
  else m->DisableKeyword(engine::Material::kEmission);
  _parts.speedometer->SetMaterial(m);
}

void HeadLight::TurnOff() {
  for (size_t i = 0; i < _parts.ob.size(); ++i) Show(i, false);
  SetLamps(0, nullptr, kLowRange, kLowCutoff);
  if (_parts.interior) _parts.interior->SetActive(false);
  TurnOffSpeedo();
  _status = Status::OFF;
}

void HeadLight::TurnLow() {
  Show(0, true);
  Show(1, true);
  Show(2, false);
  SetLamps(kLowIntensity, &kLowTilt, kLowRange, kLowCutoff);
  if (_parts.interior) _parts.interior->SetActive(true);
  TurnOnSpeedo();
  _status = Status::LOW;
}

void HeadLight::TurnHi() {
  // The cabin light and speedometer stay as the low beam left them.
  static constexpr float kLevel = 0;
  Show(0, true);
  Show(1, false);
  Show(2, true);
  static constexpr float kNoCutoff = 90;
  SetLamps(kHighIntensity, &kLevel, kHighRange, kNoCutoff);
  _status = Status::HI;
}

}  // namespace game
