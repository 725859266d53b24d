/*
 * Keeps enabled listeners in the order they were enabled, so current() takes the last one and
 * disabling it hands hearing back to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

std::vector<AudioListener*>& AudioListener::enabledList() {
  static std::vector<AudioListener*> list;
  return list;
}

AudioListener::~AudioListener() { std::erase(enabledList(), this); }

AudioListener* AudioListener::current() {
  auto& list = enabledList();
  return list.empty() ? nullptr : list.back();
}

void AudioListener::OnEnable() {
  std::erase(enabledList(), this);
  enabledList().push_back(this);
}

void AudioListener::OnDisable() { std::erase(enabledList(), this); }

}  // namespace engine
