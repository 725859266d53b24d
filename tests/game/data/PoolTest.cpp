/*
 * Checks that a fresh world's PlayerSave is empty and that the lookup by car id shares the objects
 * of the loaded record instead of copying them.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "game/data/save/PlayerSave.h"

namespace {

TEST(Pool, AFreshWorldHoldsNoSave) {
  engine::testing::TestWorld world;
  EXPECT_FALSE(engine::World::Get().context().Get<game::PlayerSave>().data())
      << "a fresh world's context holds no save";
}

TEST(Pool, CustomDataByIdSharesTheSavedObjects) {
  game::PlayerSave save;
  save.Replace(std::make_shared<game::GameData>());
  for (int id : {1, 2, 3}) {
    game::CustomDataV5 c;
    c.carId = id;
    save.data()->customDataList.cutomDatas.push_back(c);
  }
  save.RebuildCustomDataById();
  ASSERT_EQ(save.customDataById().size(), 3u);
  // Id 2 sits at index 1 of the list, so the write through Livery(2) must show there.
  save.Livery(2)->mainColor = "#ABCDEF";
  EXPECT_EQ(save.data()->customDataList.cutomDatas[1].mainColor, "#ABCDEF");
  EXPECT_EQ(save.Livery(4), nullptr);
  save.Replace(nullptr);
  EXPECT_TRUE(save.customDataById().empty()) << "no entry outlives the record it points into";
}

}  // namespace
