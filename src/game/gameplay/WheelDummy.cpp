/*
 * Moves the part to its wheel's position after the frame's updates; the rotation is read but not
 * applied.
 */
#include "game/gameplay/WheelDummy.h"

#include "engine/GameObject.h"

namespace game {

void WheelDummy::LateUpdate() {
  if (!col) return;
  col->GetWorldPose(pos, rot);
  transform().SetPosition(pos);
}

}  // namespace game
