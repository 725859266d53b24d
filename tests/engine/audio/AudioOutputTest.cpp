#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestWorld.h"
#include "render/audio/AudioOutput.h"

// This machine may have no sound card: SDL's dummy driver still pulls audio through our callback
// on its own thread, which is the part worth testing. A real device is used when one is chosen.
TEST(AudioOutputTest, DeviceThreadMixesThePlayingSources) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  render::AudioOutput out;
  std::string error;
  if (!out.Open(&error)) GTEST_SKIP() << "no audio device: " << error;
  EXPECT_TRUE(out.isOpen());
  EXPECT_GT(out.sampleRate(), 0);
  EXPECT_TRUE(out.Open(&error));  // already open

  engine::testing::TestWorld world;
  auto& source = engine::GameObject::Create("ui").AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.clip =
      engine::AudioClip::Create("tone", engine::AudioSynth::Tone(220.0f, 1.0f, engine::AudioSynth::Wave::Sine, 0.5f));
  source.loop = true;
  source.Play();
  auto start = std::chrono::steady_clock::now();
  uint64_t before = out.framesMixed();
  while (out.framesMixed() < before + 4096 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    world.RunFrames(1);
    out.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GE(out.framesMixed(), before + 4096);
  EXPECT_EQ(engine::AudioSystem::Get().voices().size(), 1u);
  out.Close();
  EXPECT_FALSE(out.isOpen());
  EXPECT_EQ(out.framesMixed(), 0u);
  out.Update();  // closed: nothing to do, nothing breaks
}
