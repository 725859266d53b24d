#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/data/catalog/UpgradePart.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game::lobby {

// One engine, brake or tyre part in an upgrade list: its name, picture and figure (what the part
// does for its kind: engine power, braking or tyre grip), locked until owned,
// and marked as selected once owned (the drive uses the owned parts by itself, so nothing is
// equipped from here).
class ItemUpgrade : public engine::Component {
 public:
  // The row's widgets, made by Build.
  struct Parts {
    engine::Ref<engine::Button> btnMe;
    engine::Ref<engine::Text> carName;
    engine::Ref<engine::Text> figure;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> unSelected;
  };
  void Bind(Parts parts);

  void SetData(const CarSpec& spec, bool have);
  void SetFigure(const std::string& text);

  // A row named "ItemUpgrade" under `parent` (the list's row template).
  static ItemUpgrade& Build(engine::Transform& parent);

 private:
  Parts parts_;
};

}  // namespace game::lobby
