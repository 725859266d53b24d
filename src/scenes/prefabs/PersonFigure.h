#pragma once
#include <glm/glm.hpp>
#include <string>

#include "game/data/catalog/Figure.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes::prefabs {

// How one person looks: size and the colours of skin, clothes and hair.
struct FigureLook {
  float height = 1.7f;
  glm::vec4 skin{0.78f, 0.53f, 0.26f, 1.0f};
  glm::vec4 shirt{1.0f};
  glm::vec4 trousers{0.17f, 0.24f, 0.31f, 1.0f};
  glm::vec4 hair{0.08f, 0.06f, 0.05f, 1.0f};
  glm::vec4 shoes{0.1f, 0.09f, 0.08f, 1.0f};
  bool female = false;
  bool headscarf = false;  // a hijab in the shirt's colour instead of visible hair

  // A catalog figure's look; colours that do not read keep the defaults above.
  static FigureLook Of(const game::Figure& figure, int gender);
};

// Builds people from capsules and boxes, jointed at shoulders, hips and neck so the FigureRig
// can pose them from their Animator (idle, waving, walking, climbing in, sitting). The figure
// stands with its feet at its origin and faces +Z.
class PersonFigure {
 public:
  // A figure with Animator and FigureRig on its root (no Human).
  static engine::GameObject& Build(const FigureLook& look, const std::string& name, engine::Transform* parent);
  // A passenger: the figure of a catalog person with a Human carrying its animator and voice.
  static engine::GameObject& BuildPassenger(const game::Figure& figure, int gender, engine::Transform* parent);
  // The minibus driver, already seated when `sitting` (the figure at the wheel), else standing.
  static engine::GameObject& BuildDriver(engine::Transform* parent, bool sitting);
  // The driver's look (the same person in the seat and on foot).
  static FigureLook DriverLook();
  // Hip height of a figure of `height`: a seat point this far below the cushion seats it.
  static float HipHeight(float height) { return 0.52f * height; }
};

}  // namespace scenes::prefabs
