#pragma once
#include "engine/Component.h"

namespace game::online {

// Fetches the inbox shortly after its scene starts, once the device has an access token.
class InboxHandler : public engine::Component {
 public:
  static constexpr float kDelay = 2.0f;

  void GetTask();

 protected:
  void Start() override;
};

}  // namespace game::online
