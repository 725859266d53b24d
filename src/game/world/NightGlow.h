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
  struct Def {
    bool isNightable = true;  // takes the drive's day or night look as it wakes
    // Kept for the map files; nothing reads it.
    float timeToCheck = 1.0f;
  };

  NightGlow() = default;
  explicit NightGlow(Def def) : def_(def) {}
  const Def& def() const { return def_; }
  // Collected when the object is created.
  const std::vector<engine::Ref<engine::MeshRenderer>>& renderers() const { return renderers_; }

  void SetNight(bool useDelay) override;
  void SetDay(bool useDelay) override;
  void SetNight();
  void SetDay();
  engine::Component& component() override { return *this; }

 protected:
  void Awake() override;

 private:
  void SetEmission(bool on);

  Def def_;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
};

}  // namespace game
