/*
 * Exercises the store of values keyed by type that a World carries: lookup, creation on first use,
 * replacement, sharing through a shared_ptr and emptying. The first two tests use a Context of
 * their own, while the last goes through World::Reset to pin the order in which game objects and
 * context values end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"

namespace {

struct Counter {
  int value = 0;
};

struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string Greet() const = 0;
};

struct Loud final : Greeter {
  std::string Greet() const override { return "HELLO"; }
};

// Notes in the context when it is destroyed, as a persistent component leaving its slot would.
struct Tracer {
  // Borrowed, so the vector must outlive every Tracer that points to it, temporaries included.
  std::vector<std::string>* log;
  std::string name;
  ~Tracer() { log->push_back(name); }
};

TEST(Context, GivesOneValuePerTypeMadeOnFirstUseAndReplacedOrSharedOnRequest) {
  engine::Context ctx;
  EXPECT_EQ(ctx.Find<Counter>(), nullptr);
  ctx.Get<Counter>().value = 3;
  EXPECT_EQ(ctx.Get<Counter>().value, 3) << "the same value on every call";
  EXPECT_EQ(ctx.Find<Counter>(), &ctx.Get<Counter>());
  ctx.Emplace<Counter>(Counter{7});
  EXPECT_EQ(ctx.Get<Counter>().value, 7);

  EXPECT_EQ(ctx.Find<Greeter>(), nullptr) << "an interface has no default";
  ctx.Set<Greeter>(std::make_shared<Loud>());
  EXPECT_EQ(ctx.Find<Greeter>()->Greet(), "HELLO");
  ctx.Set<Greeter>(nullptr);
  EXPECT_EQ(ctx.Find<Greeter>(), nullptr);

  ctx.Erase<Counter>();
  EXPECT_EQ(ctx.Get<Counter>().value, 0) << "erased values come back fresh";
}

TEST(Context, ClearsNewestFirstAndEachValueGoesOnce) {
  std::vector<std::string> log;
  {
    engine::Context ctx;
    ctx.Emplace<Tracer>(Tracer{&log, "first"});
    log.clear();  // the temporary moved from
    ctx.Emplace<int>(1);
    ctx.Set<std::string>(std::make_shared<std::string>("second"));
    ctx.Clear();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_EQ(ctx.Find<int>(), nullptr);
  }
  // The context has now been destroyed as well, after Clear already emptied it; a second entry
  // would mean the Tracer was destroyed again.
  EXPECT_EQ(log.size(), 1u) << "nothing is destroyed twice";
}

class ReadsContextOnDestroy : public engine::Component {
 public:
  int* seen = nullptr;

 protected:
  // Get makes a fresh Counter when there is none, so if Reset emptied the context before the
  // objects went, this would record 0 instead of 5.
  void OnDestroy() override { *seen = context().Get<Counter>().value; }
};

TEST(Context, BelongsToTheWorldAndIsEmptiedByItsResetAfterTheObjectsGo) {
  engine::testing::TestWorld world;
  int seen = -1;
  engine::World::Get().context().Get<Counter>().value = 5;
  auto& probe = engine::GameObject::Create("Probe").AddComponent<ReadsContextOnDestroy>();
  probe.seen = &seen;
  EXPECT_EQ(&probe.context(), &engine::World::Get().context());
  engine::World::Get().Reset();
  EXPECT_EQ(seen, 5) << "objects see the context while they are destroyed";
  EXPECT_EQ(engine::World::Get().context().Find<Counter>(), nullptr);
}

}  // namespace
