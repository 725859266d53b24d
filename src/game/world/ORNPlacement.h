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
  struct Def {
    bool applyScale = false;  // ShowObject also gives the object the marker's scale
    float rangeVisible = 120;
    float rangeHide = 150;
    float timeToCheck = 2;
  };
  struct Parts {
    engine::Ref<engine::GameObject> object;  // placed by ShowObject
    engine::Prefab copyTemplate;             // copied by InstantiateObject
  };

  ORNPlacement() = default;
  explicit ORNPlacement(Def def) : def_(def) {}
  void Bind(Parts parts);
  const Def& def() const { return def_; }
  const Parts& parts() const { return parts_; }
  bool visible() const { return visible_; }

  void ShowObject();
  void HideObject() { visible_ = false; }
  void InstantiateObject();
  void DeleteObject();

 private:
  Def def_;
  Parts parts_;
  bool visible_ = false;
};

}  // namespace game
