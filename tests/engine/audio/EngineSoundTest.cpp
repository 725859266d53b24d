#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

TEST(EngineSoundTest, PitchFollowsSpeedAndThrottleAndStopsWithTheEngine) {
  engine::testing::TestWorld world;
  auto& engineSound = GameObject::Create("minibus").AddComponent<EngineSound>();
  AudioSource* src = engineSound.source();
  ASSERT_NE(src, nullptr);
  ASSERT_TRUE(src->clip);
  EXPECT_EQ(src->clip->name(), "engine");

  engineSound.SetInputs(0.0f, 0.0f, true);
  world.RunSeconds(1.0f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(src->loop);
  EXPECT_NEAR(src->pitch, engineSound.idlePitch, 0.01f);
  const float idleVolume = src->volume;

  engineSound.SetInputs(0.0f, 1.0f, true);  // revving at a standstill
  EXPECT_GT(engineSound.targetPitch(), engineSound.idlePitch + 0.2f);
  engineSound.SetInputs(70.0f, 1.0f, true);
  world.RunSeconds(1.0f);
  EXPECT_NEAR(src->pitch, engineSound.targetPitch(), 0.01f);
  EXPECT_GT(src->pitch, engineSound.idlePitch + 0.3f);
  EXPECT_GT(src->volume, idleVolume);
  EXPECT_LE(engineSound.targetPitch(), engineSound.maxPitch);

  // Top of the range does not run past the highest pitch; reversing counts like driving forward.
  engineSound.SetInputs(-500.0f, 1.0f, true);
  EXPECT_LE(engineSound.targetPitch(), engineSound.maxPitch);
  EXPECT_GT(engineSound.targetPitch(), engineSound.idlePitch);

  engineSound.SetInputs(70.0f, 0.0f, false);
  world.RunFrames(1);
  EXPECT_FALSE(src->isPlaying());
}
