/*
 * Makes passenger figures through an installed builder, or as a bare object with a synthesized
 * voice when no builder is set.
 */
#include "game/gameplay/FigureFactory.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "game/gameplay/Human.h"
#include "game/sound/ClipCache.h"
#include "game/sound/SoundRecipes.h"

namespace game {
namespace {
FigureFactory::Builder& Installed() {
  // Constructed on first use, so SetBuilder works even when called during another unit's static
  // initialization.
  static FigureFactory::Builder builder;
  return builder;
}
}  // namespace

void FigureFactory::SetBuilder(Builder builder) { Installed() = std::move(builder); }

engine::GameObject& FigureFactory::Build(const Figure& figure, int gender, engine::Transform* parent) {
  // An empty std::function tests false, so setting an empty builder brings the bare figures back.
  if (Installed()) return Installed()(figure, gender, parent);
  return BuildBare(figure, gender, parent);
}

engine::GameObject& FigureFactory::BuildBare(const Figure& figure, int gender, engine::Transform* parent) {
  engine::GameObject& go = engine::GameObject::Create(figure.name.empty() ? "Figure" : figure.name, parent);
  auto& animator = go.AddComponent<engine::Animator>();
  auto& human = go.AddComponent<Human>();
  human.animator = &animator;
  // One voice per figure name, so the same person always sounds the same.
  float f0 = gender == 1 ? SoundRecipes::kFemaleVoiceHz : SoundRecipes::kMaleVoiceHz;
  // The mask and the added 1 keep the seed between 1 and 65536, never 0.
  human.voice = ClipCache::In(human.context())
                    .Kiri(f0, static_cast<uint32_t>(std::hash<std::string>{}(figure.name) & 0xffff) + 1);
  return go;
}

}  // namespace game
