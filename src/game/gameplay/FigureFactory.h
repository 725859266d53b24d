#pragma once
#include <functional>

#include "game/data/catalog/Figure.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Builds the figure of a passenger from a catalog figure. The scene layer installs the builder
// that makes the modelled people; without one (tests, tools) a bare figure is built: an object
// with an Animator and a Human whose voice is synthesized. Either way the figure carries a Human.
class FigureFactory {
 public:
  using Builder = std::function<engine::GameObject&(const Figure& figure, int gender, engine::Transform* parent)>;

  static void SetBuilder(Builder builder);
  static engine::GameObject& Build(const Figure& figure, int gender, engine::Transform* parent);
  // The bare figure, also used when the catalog has no figure for a gender.
  static engine::GameObject& BuildBare(const Figure& figure, int gender, engine::Transform* parent);
};

}  // namespace game
