#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/ISwitchTime.h"

namespace game {

// A street lamp: by night its lamp material glows and its light shape (the pool of light) shows.
// It always takes the current night flag when it appears.
class ORNLightable : public engine::Component, public ISwitchTime {
 public:
  // The lamp's head, whose material glows at night, and the light it casts then; bound once.
  struct Parts {
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::GameObject> lightShape;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  void SetNight(bool useDelay) override;
  void SetDay(bool useDelay) override;
  void SetNight();
  void SetDay();
  engine::Component& component() override { return *this; }

 protected:
  void Awake() override;

 private:
  void Apply(bool night);

  Parts parts_;
};

}  // namespace game
