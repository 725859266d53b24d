#pragma once
#include "engine/Component.h"

namespace engine {

// Marks a rectangle of the UI that belongs to something other than the game's own screens (an
// advert's banner): while it shows, no control of the game may sit under it. The layout audit
// reports every control it covers, as if the area were not there to hide them.
class ReservedArea : public Component {};

}  // namespace engine
