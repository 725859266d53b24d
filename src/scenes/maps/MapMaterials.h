#pragma once
#include "engine/render/Material.h"

namespace scenes {

// The materials of one map scene, shared by all its geometry: textures come from the front
// end's procedural set, colours from the vertices. Those with an emission colour glow once
// "_EMISSION" is switched on (night); the map is authored by day, with every glow off.
struct MapMaterials {
  engine::MaterialPtr road, asphalt, pavement, concrete, grass, field;
  engine::MaterialPtr windows;  // the walls of shops and offices: rows of windows
  engine::MaterialPtr glass;    // single windows of houses and shop fronts
  engine::MaterialPtr darkGlass;  // the same glass where nobody is in by night
  engine::MaterialPtr roofs;    // roofs, pillars and other plain building parts
  engine::MaterialPtr props;    // street furniture, poles, trees
  engine::MaterialPtr signs;    // shop boards, kiosk fronts, billboards, the fuel station canopy edge
  engine::MaterialPtr lampHeads;

  static MapMaterials Make();
};

}  // namespace scenes
