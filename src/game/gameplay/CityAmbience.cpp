/*
 * Plays the city's background sound through three sources that Awake creates: looping traffic,
 * looping insects and one-shot bird calls. Update watches the shared night flag and hands a change
 * to Switch, which starts or stops the insects and the birds. By day, Update also counts down to
 * the next bird call.
 */
#include "game/gameplay/CityAmbience.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/gameplay/ORNCity.h"
#include "game/sound/ClipCache.h"
#include "game/sound/SoundMixers.h"
#include "game/sound/SoundRecipes.h"

namespace game {

engine::AudioSource& CityAmbience::Source() {
  auto& source = gameObject().AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 0.0f;  // all around the listener, wherever the bus goes
  source.outputMixerGroup = &SoundMixers::Game();
  return source;
}

void CityAmbience::Awake() {
  clips_ = &ClipCache::In(context());
  engine::AudioSource& city = Source();
  city.clip = clips_->Builtin("city");
  city.loop = true;
  city.volume = def_.cityVolume;
  city_ = engine::Ref<engine::AudioSource>(city);
  engine::AudioSource& insects = Source();
  insects.clip = clips_->Builtin("insects");
  insects.loop = true;
  insects.volume = def_.insectVolume;
  insects_ = engine::Ref<engine::AudioSource>(insects);
  engine::AudioSource& birds = Source();
  birds.volume = def_.birdVolume;
  birds_ = engine::Ref<engine::AudioSource>(birds);
}

void CityAmbience::Switch(bool night) {
  night_ = night;
  if (engine::AudioSource* insects = insects_.get()) {
    // The isPlaying test keeps a loop that is already running from starting over.
    if (night && !insects->isPlaying()) insects->Play();
    if (!night) insects->Stop();
  }
  if (night) {
    if (engine::AudioSource* birds = birds_.get()) birds->Stop();
  } else {
    // The first call after daybreak comes sooner than later ones: 1.25 to 2.5 s with the default
    // gap.
    nextBird_ = rng_.Range(0.5f * def_.birdGapMin, def_.birdGapMin);
  }
}

void CityAmbience::Update() {
  // The first frame must call Switch even by day: night_ starts false, so the change test alone
  // would miss it and leave the bird timer at 0.
  if (!started_) {
    started_ = true;
    if (engine::AudioSource* city = city_.get()) city->Play();
    Switch(ORNCity::isNight);
  } else if (ORNCity::isNight != night_) {
    Switch(ORNCity::isNight);
  }
  if (night_) return;
  nextBird_ -= engine::Time::deltaTime();
  if (nextBird_ > 0.0f) return;
  // A maximum below the minimum is raised to it, which keeps the range in order.
  nextBird_ = rng_.Range(def_.birdGapMin, std::max(def_.birdGapMin, def_.birdGapMax));
  engine::AudioSource* birds = birds_.get();
  if (!birds) return;
  // A different bird each time, some nearer than others.
  const int which = 1 + static_cast<int>(rng_.Next() % SoundRecipes::kBirdCalls);
  birds->pitch = rng_.Range(0.92f, 1.08f);
  birds->PlayOneShot(clips_->BirdCall(which), rng_.Range(0.5f, 1.0f));
  ++birdCalls_;
}

}  // namespace game
