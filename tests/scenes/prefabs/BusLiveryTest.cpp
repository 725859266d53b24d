/*
 * Checks how livery data reaches a bus: colours on the body's materials, texts on the plates and
 * route signs, and which of the two window parts is active. The tests build buses from their
 * templates and either hand the livery to SetData or put it in the player's save before a drivable
 * bus is made. They then read the result back through the bus's parts, so painting has to come
 * before the materials are fetched.
 */
#include <gtest/gtest.h>

#include "PrefabKit.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/data/save/CustomDataV5.h"
#include "game/data/save/PlayerSave.h"
#include "game/gameplay/VehicleCustom.h"

namespace prefabtest {
namespace {

class BusLiveryTest : public PrefabFixture {
 protected:
  // The three paints are pure red, green and blue, so a colour that lands on the wrong material
  // shows up as a mismatch.
  static game::CustomDataV5 Livery(bool custom = false) {
    game::CustomDataV5 d;
    d.carId = 1;
    d.routeFrom = "Cicaheum";
    d.routeTo = "Ledeng";
    d.numberPlate = "D 1234 AB";
    d.mainColor = "#FF0000";
    d.color2 = "#00FF00";
    d.color3 = "#0000FF";
    d.useCustomLivery = custom;
    return d;
  }
  // The vector comes back by value, so fetch it again after painting: a material swapped in later
  // would not show in an older copy.
  static std::vector<engine::MaterialPtr> Paint(game::VehicleCustom& c) { return c.parts().renderers.front()->materials(); }
};

TEST_F(BusLiveryTest, PaintReachesTheBodyAndTextsReachEveryPlateAndSign) {
  for (const game::Car& car : catalog.cars) {
    SCOPED_TRACE(car.TemplateView);
    engine::GameObject& go = Make(car.TemplateView);
    auto& custom = *go.GetComponent<game::VehicleCustom>();
    // Slot 1 has to start with a texture, or the later check that painting leaves it empty would
    // prove nothing.
    ASSERT_FALSE(Paint(custom)[1]->mainTexture.empty()) << "the template's stripe carries its own pattern";
    custom.SetData(Livery());

    auto mats = Paint(custom);
    // The lookups below are not bounds-checked, so the test ends here if the body has too few
    // materials.
    ASSERT_GE(mats.size(), 3u);
    EXPECT_EQ(mats[custom.parts().color1_index]->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(mats[custom.parts().color2_index]->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(mats[custom.parts().color3_index]->color, glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(mats[custom.parts().color2_index]->mainTexture.empty());
    // The painted materials are the ones the body renderer draws.
    auto* body = custom.parts().renderers.front().get();
    EXPECT_EQ(body->sharedMaterials[0]->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(body->mesh->subMeshCount(), 3);

    ASSERT_EQ(custom.parts().textPlate.size(), 2u);
    for (auto& t : custom.parts().textPlate) EXPECT_EQ(t->text, "D 1234 AB");
    for (auto& t : custom.parts().textRouteFrom) EXPECT_EQ(t->text, "Cicaheum");
    for (auto& t : custom.parts().textRouteTo) EXPECT_EQ(t->text, "Ledeng");
    EXPECT_TRUE(custom.parts().standardWindow->activeSelf());
    EXPECT_FALSE(custom.parts().customWindow->activeSelf());
  }
}

TEST_F(BusLiveryTest, ACustomLiveryKeepsTheTemplatePaintAndShowsTheStickers) {
  engine::GameObject& go = Make("minibus-2-view");
  auto& custom = *go.GetComponent<game::VehicleCustom>();
  // Read before SetData, because the template's own colour is the one that must survive, not the
  // red of the livery.
  glm::vec4 own = Paint(custom)[0]->color;
  custom.SetData(Livery(true));
  EXPECT_EQ(Paint(custom)[0]->color, own);
  EXPECT_FALSE(Paint(custom)[1]->mainTexture.empty());
  EXPECT_EQ(custom.parts().textPlate.front()->text, "D 1234 AB");
  EXPECT_FALSE(custom.parts().standardWindow->activeSelf());
  EXPECT_TRUE(custom.parts().customWindow->activeSelf());
}

TEST_F(BusLiveryTest, PaintingOneBusLeavesAnotherOfTheSameTemplateAlone) {
  auto& a = *Make("minibus-1-view").GetComponent<game::VehicleCustom>();
  auto& b = *Make("minibus-1-view", {10, 0, 0}).GetComponent<game::VehicleCustom>();
  glm::vec4 own = Paint(b)[0]->color;
  // Colours are numbered from 1 here while materials count from 0: colour 1 is expected on
  // material 0 of this template.
  a.SetColorOnly(1, {1, 0, 0, 1});
  EXPECT_EQ(Paint(a)[0]->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Paint(b)[0]->color, own);
}

TEST_F(BusLiveryTest, TheDrivableBusPutsOnTheStoredLiveryWhenItIsCreated) {
  auto data = std::make_shared<game::GameData>();
  data->customDataList.cutomDatas.push_back(Livery());
  // The save is filled before the bus is made, as nothing in this test calls SetData: the livery
  // has to be picked up during creation.
  engine::World::Get().context().Get<game::PlayerSave>().Replace(data);
  engine::GameObject& go = Make("minibus-1-drive");
  auto& custom = *go.GetComponent<game::VehicleCustom>();
  for (auto& t : custom.parts().textPlate) EXPECT_EQ(t->text, "D 1234 AB");
  EXPECT_EQ(Paint(custom)[0]->color, glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace prefabtest
