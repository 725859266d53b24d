#pragma once
#include "engine/Component.h"

namespace game {

// Marks a speech balloon over a passenger; it has no behaviour of its own.
class Baloon : public engine::Component {};

}  // namespace game
