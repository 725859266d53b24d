#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace game {

// A level designer's marker for one object: moves it here, or makes a copy of a template as its
// child. Only map tools call these; the game never does at run time.
class ORNPlacement : public engine::Component {
 public:
  // The object placed by ShowObject.
  engine::Ref<engine::GameObject> r;
  // The template copied by InstantiateObject.
  engine::Prefab rPrefab;
  bool applyScale = false;
  float rangeVisible = 120;
  float rangeHide = 150;
  float timeToCheck = 2;
  bool visible = false;

  void ShowObject();
  void HideObject() { visible = false; }
  void InstantiateObject();
  void DeleteObject();
};

}  // namespace game
