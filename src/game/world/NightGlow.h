#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/ISwitchTime.h"

namespace game {

// A city object whose materials glow at night (lit windows, shop signs): every renderer on it and
// below it turns the emission of its own materials on by night and off by day. Buildings follow
// the night flag by themselves when they appear; props only when marked so.
class NightGlow : public engine::Component, public ISwitchTime {
 public:
  bool isNightable = true;
  // Collected when the object is created.
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  // Kept for the map files; nothing reads them.
  float timeToCheck = 1.0f;

  void SetNight(bool useDelay) override;
  void SetDay(bool useDelay) override;
  void SetNight();
  void SetDay();
  engine::Component& component() override { return *this; }

 protected:
  void Awake() override;

 private:
  void SetEmission(bool on);
};

}  // namespace game
