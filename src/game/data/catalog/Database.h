#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Object.h"
#include "game/data/catalog/Catalog.h"

namespace game {

// The catalog as a persistent component: the start-up scene creates it once, it loads
// content/catalog.json and survives every scene change, reachable through the world's context.
class Database : public engine::Component, public Catalog {
 public:
  // The live catalog of `ctx`, or null before the start-up scene made it.
  static Database* In(engine::Context& ctx) { return ctx.Get<engine::Ref<Database>>().get(); }

  // Why catalog.json did not load ("file:line: message"), empty when it did.
  const std::string& loadProblem() const { return loadProblem_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string loadProblem_;
};

}  // namespace game
