#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/EngineSound.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

namespace {

// A vehicle whose hum has a clip, as the game gives it one.
EngineSound& Hum(const char* name) {
  GameObject& go = GameObject::Create(name);
  go.AddComponent<AudioSource>().clip =
      AudioClip::Create("hum", AudioSynth::Tone(40.0f, 1.0f, AudioSynth::Wave::Saw, 0.5f));
  return go.AddComponent<EngineSound>();
}

}  // namespace

TEST(EngineSoundTest, PitchFollowsSpeedAndThrottleAndStopsWithTheEngine) {
  engine::testing::TestWorld world;
  auto& engineSound = Hum("minibus");
  AudioSource* src = engineSound.source();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src, engineSound.GetComponent<AudioSource>()) << "the hum plays on the source it found";
  // One without a source gets one, silent until the game gives it a clip.
  auto& bare = GameObject::Create("bare").AddComponent<EngineSound>();
  ASSERT_NE(bare.source(), nullptr);
  bare.SetInputs(0.0f, 0.0f, true);

  engineSound.SetInputs(0.0f, 0.0f, true);
  world.RunSeconds(1.0f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(bare.source()->isPlaying());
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

// A hum that has reached its pitch is left alone, but still answers everything that can change
// what it should sound like.
TEST(EngineSoundTest, ASettledHumStillFollowsNewSettingsAndComesBackWithItsObject) {
  engine::testing::TestWorld world;
  auto& hum = Hum("car");
  GameObject& car = hum.gameObject();
  AudioSource* src = hum.source();
  hum.SetInputs(30.0f, 0.0f, true);
  world.RunSeconds(3.0f);
  ASSERT_NEAR(src->pitch, hum.targetPitch(), 1e-3f);

  hum.idlePitch = 0.5f;  // retuned with nothing else changed
  world.RunSeconds(3.0f);
  EXPECT_NEAR(src->pitch, hum.targetPitch(), 1e-3f);

  // Parked away and put back: it plays again without new inputs.
  car.SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  car.SetActive(true);
  world.RunFrames(1);
  EXPECT_TRUE(src->isPlaying());

  hum.SetInputs(30.0f, 0.0f, false);
  world.RunFrames(1);
  EXPECT_FALSE(src->isPlaying());
  car.SetActive(false);
  car.SetActive(true);
  world.RunFrames(2);
  EXPECT_FALSE(src->isPlaying()) << "a stopped engine stays stopped";
}
