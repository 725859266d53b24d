#pragma once
#include "engine/render/Material.h"

namespace scenes::prefabs {

// The materials of one minibus model. The three paint slots are what a livery recolours; they
// start in the designer's own livery (a patterned stripe the painter replaces with plain colour).
// Glow materials are unlit so lamps read as lit by day and by night.
struct BusMaterials {
  // Material slots of the painted body renderer, in the order VehicleCustom paints them.
  static constexpr int kPaint1 = 0, kPaint2 = 1, kPaint3 = 2;

  engine::MaterialPtr paint1, paint2, paint3;
  engine::MaterialPtr glass, tyre, rim, trim, chrome, seat, cabin, dash;
  engine::MaterialPtr plate, signBoard, lampLens, tailLens, indicatorLens;
  engine::MaterialPtr headGlow, beamFlare, tailGlow, brakeGlow, indicatorGlow, reverseGlow;
  engine::MaterialPtr speedo, mirrorGlass, mirrorView, sunStrip, sticker, calliper;

  // `paint` are the template's own three body colours.
  static BusMaterials Make(const glm::vec4 paint[3]);
};

}  // namespace scenes::prefabs
