/*
 * Plays clips of known length through AudioSource and counts frames to see when they end. Play or
 * PlayOneShot starts a sound, running frames moves it on, and AudioSystem's voice list shows what
 * should be heard after the latest frame. Playback follows real time and not game time, so only
 * the source's own pause or the listener's can hold it. Worlds run at 60 frames a second, and many
 * checks look one frame before the end and again on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

AudioClipPtr Silence(float seconds) {
  // The samples are a constant 0.1 and not zeros; the tests care only about the length. 44100 has
  // to match the rate that AudioClip::Create assumes when none is given, as durations follow from
  // it. Rounding avoids losing a sample to float error.
  return AudioClip::Create("test", std::vector<float>(static_cast<size_t>(std::lround(seconds * 44100)), 0.1f));
}

AudioSource& MakeSource(const char* name = "speaker") {
  auto& s = GameObject::Create(name).AddComponent<AudioSource>();
  // Turned off so that each test decides when the sound starts.
  s.playOnAwake = false;
  return s;
}

}  // namespace

TEST(AudioSourceTest, IsPlayingLastsClipLengthOverPitch) {
  struct Case {
    float seconds, pitch;
    int frames;  // at 60 frames per second
  };
  // Frames are seconds / pitch * 60: one second at pitch 1.5 lasts 0.667 s, or 40 frames.
  const Case cases[] = {{0.5f, 1.0f, 30}, {0.5f, 2.0f, 15}, {0.25f, 0.5f, 30}, {1.0f, 1.5f, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds << " s at pitch " << c.pitch);
    TestWorld world;
    AudioSource& s = MakeSource();
    s.clip = Silence(c.seconds);
    s.pitch = c.pitch;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    world.RunFrames(c.frames - 1);
    EXPECT_TRUE(s.isPlaying());
    // time() is the position in the clip, so it advances by pitch times the real time passed.
    EXPECT_NEAR(s.time(), (c.frames - 1) / 60.0f * c.pitch, 1e-4f);
    world.RunFrames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(AudioSystem::Get().voices().empty());
  }
}

// A sound started inside a frame counts from that frame, so it lasts as long as one started
// between frames.
class PlayInUpdate : public Component {
 public:
  AudioClipPtr clip;
  AudioSource* source = nullptr;
  bool done = false;
  void Update() override {
    if (!done) source->Play();
    done = true;
  }
};

TEST(AudioSourceTest, PlayDuringUpdateLastsTheFullLength) {
  TestWorld world;
  AudioSource& s = MakeSource();
  s.clip = Silence(0.5f);
  auto& starter = s.gameObject().AddComponent<PlayInUpdate>();
  starter.source = &s;
  world.RunFrames(1);  // Play happens here
  // Thirty frames have now run, but the one that called Play does not count towards the 0.5 s, so
  // the sound ends on the 31st.
  world.RunFrames(29);
  EXPECT_TRUE(s.isPlaying());
  world.RunFrames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceTest, OneShotsOverlapAndEachLastsItsLength) {
  TestWorld world;
  AudioSource& s = MakeSource();
  AudioClipPtr clip = Silence(0.5f);
  s.PlayOneShot(clip, 0.5f);
  world.RunFrames(15);
  s.PlayOneShot(clip);
  world.RunFrames(1);
  EXPECT_EQ(s.oneShotCount(), 2);
  ASSERT_EQ(AudioSystem::Get().voices().size(), 2u);
  EXPECT_NE(AudioSystem::Get().voices()[0].id, AudioSystem::Get().voices()[1].id);
  // The older one-shot comes first in the list, and its volume scale shows up as the voice's gain.
  EXPECT_FLOAT_EQ(AudioSystem::Get().voices()[0].gain, 0.5f);
  // 15 + 1 + 14 = 30 frames is the whole 0.5 s of the first one-shot. The second started 15 frames
  // later and has 15 to go.
  world.RunFrames(14);  // the first has run 30 frames
  EXPECT_EQ(s.oneShotCount(), 1);
  EXPECT_TRUE(s.isPlaying());
  world.RunFrames(15);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  TestWorld world;
  AudioSource& s = MakeSource();
  s.clip = Silence(0.3f);
  s.loop = true;
  s.Play();
  // 2.05 s is six passes of 0.3 s plus 0.25 s, so the position must have wrapped back into the
  // clip. Once loop is cleared, 0.31 s is enough for the rest of any pass.
  world.RunSeconds(2.05f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GE(s.time(), 0.0f);
  EXPECT_LT(s.time(), 0.3f);
  s.loop = false;  // lets it run out at the end of the current pass
  world.RunSeconds(0.31f);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceTest, PauseHoldsPositionStopEndsEverything) {
  TestWorld world;
  AudioSource& s = MakeSource();
  s.clip = Silence(1.0f);
  s.Play();
  world.RunFrames(30);
  s.Pause();
  world.RunFrames(30);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
  // A paused source gives up its voice but keeps its position, so after UnPause exactly the other
  // 30 frames remain.
  EXPECT_TRUE(AudioSystem::Get().voices().empty());
  s.UnPause();
  world.RunFrames(29);
  EXPECT_TRUE(s.isPlaying());
  world.RunFrames(1);
  EXPECT_FALSE(s.isPlaying());

  s.Play();
  s.PlayOneShot(Silence(1.0f));
  world.RunFrames(1);
  // Stop ends the main clip and the one-shots together, although both had most of their second
  // left.
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 0);
}

TEST(AudioSourceTest, PlaysInRealTimeWhileTheGameIsPaused) {
  TestWorld world;
  AudioSource& s = MakeSource();
  s.clip = Silence(0.5f);
  Time::SetTimeScale(0.0f);
  s.Play();
  world.RunFrames(30);
  EXPECT_FALSE(s.isPlaying());

  // The listener's pause does hold sources, except those that ignore it.
  AudioSource& ui = MakeSource("ui");
  ui.clip = s.clip;
  ui.ignoreListenerPause = true;
  AudioListener::pause = true;
  s.Play();
  ui.Play();
  world.RunFrames(30);
  // A source held by the listener still counts as playing, unlike one paused by its own Pause. It
  // has no voice meanwhile, and the ui source has run out, so the list is empty.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(ui.isPlaying());
  ASSERT_EQ(AudioSystem::Get().voices().size(), 0u);
  // The flag is static and shared by all sources. Once it is cleared, the held source still has
  // its full 30 frames to play.
  AudioListener::pause = false;
  world.RunFrames(30);
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceTest, DisabledDestroyedOrInactiveSourcesAreSilent) {
  TestWorld world;
  AudioSource& a = MakeSource("a");
  a.clip = Silence(1.0f);
  a.Play();
  // Deactivating the object stops the sound at once, with no frame in between.
  a.gameObject().SetActive(false);
  EXPECT_FALSE(a.isPlaying());
  a.Play();  // not active: ignored
  EXPECT_FALSE(a.isPlaying());

  AudioSource& b = MakeSource("b");
  b.clip = Silence(1.0f);
  // Looping rules out the clip simply ending, so an empty voice list can only come from the
  // destroyed object.
  b.loop = true;
  b.Play();
  world.RunFrames(1);
  EXPECT_EQ(AudioSystem::Get().voices().size(), 1u);
  Destroy(b.gameObject());
  world.RunFrames(1);
  EXPECT_TRUE(AudioSystem::Get().voices().empty());
  EXPECT_EQ(AudioSystem::Get().activeSourceCount(), 0u);
}

TEST(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
  TestWorld world;
  GameObject& go = GameObject::Create("horn");
  // The object is inactive before the source is added, which leaves time to assign the clip before
  // playOnAwake takes effect.
  go.SetActive(false);
  auto& s = go.AddComponent<AudioSource>();
  s.clip = Silence(0.2f);
  EXPECT_FALSE(s.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST(AudioSourceTest, VoicesCarryMixerGainPositionAndListener) {
  TestWorld world;
  AudioMixer& mixer = AudioMixer::Get("TestGame");
  AudioSource& s = MakeSource();
  s.clip = Silence(1.0f);
  s.volume = 0.5f;
  s.spatialBlend = 1.0f;
  s.SetOutputMixer(mixer);
  s.transform().SetPosition({3, 0, 4});
  auto& ears = GameObject::Create("camera").AddComponent<AudioListener>();
  ears.transform().SetPosition({0, 1, 0});
  ASSERT_TRUE(mixer.SetFloat("volume", 20.0f * std::log10(0.5f)));
  s.Play();
  world.RunFrames(1);
  ASSERT_EQ(AudioSystem::Get().voices().size(), 1u);
  const AudioVoice& v = AudioSystem::Get().voices()[0];
  EXPECT_EQ(v.source, &s);
  // Source volume 0.5 times mixer gain 0.5 gives 0.25. Distance is not part of it: the voice
  // carries its position and spatial blend separately.
  EXPECT_NEAR(v.gain, 0.25f, 1e-4f);
  EXPECT_EQ(v.worldPosition, glm::vec3(3, 0, 4));
  EXPECT_FLOAT_EQ(v.spatialBlend, 1.0f);
  EXPECT_TRUE(AudioSystem::Get().listener().present);
  EXPECT_EQ(AudioSystem::Get().listener().position, glm::vec3(0, 1, 0));

  mixer.SetFloat("volume", -80.0f);  // the pause screen
  world.RunFrames(1);
  // The voice is looked up again after each frame instead of going through `v`, since running a
  // frame may rebuild the list.
  EXPECT_EQ(AudioSystem::Get().voices()[0].gain, 0.0f);
  mixer.SetFloat("volume", 0.0f);
  s.mute = true;
  world.RunFrames(1);
  ASSERT_EQ(AudioSystem::Get().voices().size(), 1u);  // a muted source keeps its place
  EXPECT_EQ(AudioSystem::Get().voices()[0].gain, 0.0f);
}
