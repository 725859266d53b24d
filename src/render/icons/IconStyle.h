#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/icons/IconCanvas.h"

namespace render::icons {

// The shared look of the icons: one size, one outline, one set of level colours.
constexpr int kIconSize = 256;

// Stock parts are plain grey; each upgrade level has its own accent.
glm::vec4 LevelColour(int level);
// Level marks in the bottom-right corner: one dot per level, none for stock parts.
void LevelBadge(IconCanvas& c, int level);

// The painters, one per kind of picture.
void PaintMoney(IconCanvas& c);
void PaintCoin(IconCanvas& c);
void PaintGift(IconCanvas& c);
void PaintInbox(IconCanvas& c);
void PaintAvatar(IconCanvas& c);
void PaintEnginePart(IconCanvas& c, int level);
void PaintBrakePart(IconCanvas& c, int level);
void PaintTyrePart(IconCanvas& c, int level);
// A side view of a minibus facing right in a 5:3 band across the middle of the square.
void PaintCar(IconCanvas& c, glm::vec4 body, glm::vec4 stripe, glm::vec4 trim);

// White glyphs for the controls; the widget's colour dyes them.
void PaintClose(IconCanvas& c);
void PaintNetwork(IconCanvas& c);
void PaintLock(IconCanvas& c);
void PaintIndicator(IconCanvas& c, bool left);
void PaintHazard(IconCanvas& c);
void PaintWiper(IconCanvas& c);
void PaintHeadlight(IconCanvas& c, int beams);  // 0 off, 1 low, 2 high
void PaintHorn(IconCanvas& c);
void PaintFuel(IconCanvas& c);
void PaintHealth(IconCanvas& c);
void PaintEngineKey(IconCanvas& c);
void PaintHandbrake(IconCanvas& c);
void PaintSettings(IconCanvas& c);
void PaintCamera(IconCanvas& c);
void PaintPause(IconCanvas& c);
void PaintPerson(IconCanvas& c);
void PaintFlag(IconCanvas& c);

}  // namespace render::icons
