/*
 * Runs three small UI parts in a headless world and reads back the components they change. The
 * translator and loading icon work on a Text and an Image of their own object, so those tests
 * build a canvas, run frames and look at the label or the colour. The audio test calls its object
 * directly and counts the one-shots on its source.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Audio2D.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/NetworkLoadingIcon.h"

class SmallPieces : public UiTest {};

// The bare object has no Text, so the frame must also get past a translator with nothing to write
// to. A key without a translation comes out as the key itself. "Roam" relies on the fixture
// choosing "en".
TEST_F(SmallPieces, TranslatorSetsItsLabelWhenItStarts) {
  auto& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& labelled = engine::GameObject::Create("label", &canvas.transform());
  auto& text = labelled.AddComponent<engine::Text>();
  labelled.AddComponent<game::I18nTextTranslator>("mode.roam");
  auto& bare = engine::GameObject::Create("bare", &canvas.transform());
  bare.AddComponent<game::I18nTextTranslator>("mode.roam");
  auto& missing = engine::GameObject::Create("missing", &canvas.transform());
  auto& missingText = missing.AddComponent<engine::Text>();
  missing.AddComponent<game::I18nTextTranslator>("no.such.key");
  world.RunFrames(1);
  EXPECT_EQ(text.text, "Roam");
  EXPECT_EQ(missingText.text, "no.such.key");
}

TEST_F(SmallPieces, NetworkIconPulsesItsAlphaOnly) {
  auto& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& go = engine::GameObject::Create("icon", &canvas.transform());
  auto& image = go.AddComponent<engine::Image>();
  image.color = {0.3f, 0.6f, 0.9f, 1.0f};
  go.AddComponent<game::NetworkLoadingIcon>();
  // The extremes start swapped, so samples can only move them outwards to what the pulse really
  // reached.
  float low = 1, high = 0;
  for (int i = 0; i < 150; ++i) {
    world.RunFrames(1);
    low = std::min(low, image.color.a);
    high = std::max(high, image.color.a);
    ASSERT_FLOAT_EQ(image.color.r, 0.3f);
    ASSERT_FLOAT_EQ(image.color.b, 0.9f);
  }
  EXPECT_NEAR(low, 0.2f, 0.03f);
  EXPECT_NEAR(high, 1.0f, 0.03f);
  go.SetActive(false);
  go.SetActive(true);  // each enable starts the pulse afresh
  world.RunFrames(2);
  // Shortly after enabling, alpha is near the 0.2 end, so the pulse begins at its faint end.
  EXPECT_LT(image.color.a, 0.3f);
}

TEST_F(SmallPieces, Audio2DPlaysItsFourSoundsOnly) {
  auto& sound = engine::GameObject::Create("Audio2D").AddComponent<game::Audio2D>();
  EXPECT_EQ(game::Audio2D::In(engine::World::Get().context()), &sound);
  ASSERT_EQ(sound.clips().size(), 4u);
  for (const auto& [name, clip] : sound.clips()) {
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_LT(clip->length(), 3.0f) << name;
  }
  int plays = 0;
  for (const char* name : {"click1", "cring1", "handbrake", "horn"}) {
    sound.Play(name);
    EXPECT_EQ(sound.source()->oneShotCount(), ++plays) << name;
  }
  // Neither name is a clip: lookup is case-sensitive, so "Click1" misses "click1" and the count
  // stays at 4.
  sound.Play("kiri");
  sound.Play("Click1");
  EXPECT_EQ(sound.source()->oneShotCount(), plays);
  ASSERT_TRUE(world.LoadScene("UiTestNext"));
  EXPECT_EQ(game::Audio2D::In(engine::World::Get().context()), &sound);
}
