/*
 * Fetches the world's own delay source from its context and draws staggered switch delays from it.
 */
#include "game/world/ISwitchTime.h"

#include "engine/Context.h"

namespace game {

SwitchDelays& SwitchDelays::In(engine::Context& ctx) { return ctx.Get<SwitchDelays>(); }

float ISwitchTime::RandomDelay(engine::Context& ctx) { return SwitchDelays::In(ctx).Next(); }

}  // namespace game
