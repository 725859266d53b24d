/*
 * Keeps the enabled listeners in a list held by the world's context, oldest first, so disabling
 * the newest hands hearing back to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

namespace {
// The world's enabled listeners, the last enabled last.
struct EnabledListeners {
  std::vector<AudioListener*> list;
};
}  // namespace

std::vector<AudioListener*>& AudioListener::enabledList() {
  return World::Get().context().Get<EnabledListeners>().list;
}

AudioListener::~AudioListener() { std::erase(enabledList(), this); }

AudioListener* AudioListener::current() {
  auto& list = enabledList();
  return list.empty() ? nullptr : list.back();
}

void AudioListener::OnEnable() {
  // Erasing first keeps one entry per listener and moves it to the back.
  std::erase(enabledList(), this);
  enabledList().push_back(this);
}

void AudioListener::OnDisable() { std::erase(enabledList(), this); }

}  // namespace engine
