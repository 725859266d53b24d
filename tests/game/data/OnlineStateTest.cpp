/*
 * Checks the flags that OnlineState keeps per world: a change stays pending until it is taken, and
 * a new world starts offline with nothing pending. Each test builds its TestWorld first, because
 * State() looks the object up in the current world's context.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "game/data/OnlineState.h"

namespace {

using game::OnlineState;

OnlineState& State() { return OnlineState::In(engine::World::Get().context()); }

TEST(OnlineState, AChangeCountsOnceAndEachFlagStandsAlone) {
  engine::testing::TestWorld world;
  State().ProfileChanged();
  EXPECT_TRUE(State().profileChanged());
  EXPECT_FALSE(State().messagesChanged());
  EXPECT_TRUE(State().TakeProfileChange());
  EXPECT_FALSE(State().TakeProfileChange()) << "taken once";
  State().MessagesChanged();
  EXPECT_FALSE(State().profileChanged());
  EXPECT_TRUE(State().TakeMessagesChange());
  EXPECT_FALSE(State().messagesChanged());
}

TEST(OnlineState, AFreshWorldStartsOfflineWithNothingPending) {
  {
    // The inner block ends this world, with all three set, before the second is built.
    engine::testing::TestWorld first;
    State().MarkOnline();
    State().ProfileChanged();
    State().MessagesChanged();
  }
  engine::testing::TestWorld second;
  EXPECT_FALSE(State().online());
  EXPECT_FALSE(State().profileChanged());
  EXPECT_FALSE(State().messagesChanged());
}

}  // namespace
