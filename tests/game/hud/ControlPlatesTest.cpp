/*
 * Builds a small canvas with a pedal, a steering arrow and a horn, applies the plates once and
 * compares each control with the plate made for it. The three start with the same dark colour, so
 * a change of colour or a new sibling can only come from Apply. The horn is the counter-example
 * that must stay untouched.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/hud/ControlPlates.h"
#include "game/ui/Widgets.h"

namespace {

// The steering arrows and pedals get a dark plate under a light face; presses still reach them,
// and other controls are left as they were.
TEST(ControlPlates, PlatesGoUnderTheArrowsAndPedalsAndTakeNoPresses) {
  engine::testing::TestWorld world;
  auto& root = engine::GameObject::Create("CanvasControls");
  root.AddComponent<engine::Canvas>();
  engine::RectTransform::Of(root);
  auto& layout = game::Widgets::Full("TypeArrow", root.transform());
  glm::vec4 dark{0.05f, 0.07f, 0.1f, 0.75f};
  engine::Image& gas = game::Widgets::Box("btnGas", layout.transform(), {300, 0}, {150, 260}, dark, "pedal_gas");
  engine::Image& left = game::Widgets::Box("btnLeft", layout.transform(), {-300, 0}, {200, 200}, dark, "arrow_left");
  engine::Image& other = game::Widgets::Box("btnHorn", layout.transform(), {0, 0}, {100, 100}, dark, "horn");

  // The result counts the controls given a plate: btnGas and btnLeft, not btnHorn.
  EXPECT_EQ(game::ControlPlates::Apply(root.transform()), 2);
  world.RunFrames(1);
  for (engine::Image* control : {&gas, &left}) {
    SCOPED_TRACE(control->gameObject().name());
    // A plate is a sibling named after its control, such as btnGasPlate beside btnGas.
    engine::GameObject* plate = world.Find("CanvasControls/TypeArrow/" + control->gameObject().name() + "Plate");
    ASSERT_TRUE(plate);
    // Siblings are drawn in order, so the lower index puts the plate behind the control.
    EXPECT_LT(plate->transform().GetSiblingIndex(), control->transform().GetSiblingIndex()) << "drawn under it";
    EXPECT_FALSE(plate->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_GT(control->color.r, 0.8f) << "a light face on the dark plate";
    glm::vec4 p = engine::RectTransform::Of(*plate).ComputeRect().ScreenBounds();
    glm::vec4 c = engine::RectTransform::Of(control->gameObject()).ComputeRect().ScreenBounds();
    EXPECT_TRUE(p.x < c.x && p.y < c.y && p.z > c.z && p.w > c.w) << "shows round it";
    glm::vec2 centre;
    ASSERT_TRUE(engine::UI::WindowCenter(control->gameObject(), centre));
    // The plate covers this point too, so a plate that took raycasts could come between the press
    // and its control.
    EXPECT_EQ(engine::UI::HitTest(centre), &control->gameObject());
  }
  EXPECT_EQ(other.color, dark);
  EXPECT_FALSE(world.Find("CanvasControls/TypeArrow/btnHornPlate"));
}

}  // namespace
