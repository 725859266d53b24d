/*
 * Checks the easing curves by value: first the ends and the clamping that all of them share, then
 * single points worked out by hand from the usual formulas.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using namespace engine;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so a curve placed after InOutBounce would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -3.0f), 0.0f);  // out-of-range progress is clamped
    EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
    EXPECT_NE(EaseName(e), "Unknown");
  }
}

TEST(EaseTest, KnownPoints) {
  struct Case {
    Ease ease;
    float t, value;
  };
  // Back and elastic curves may leave 0..1 between their ends; only the progress is clamped.
  // OutBounce at 0.5 is in its second arc: 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625. InBounce
  // is its mirror, 1 - OutBounce(1 - t), hence 0 at 1 - 1/2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 0.5f, 0.29289f},
      {Ease::OutSine, 0.5f, 0.70711f},    {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},        {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::OutElastic, 0.1f, 1.25f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.value, 1e-4f) << EaseName(c.ease) << " at " << c.t;
}
