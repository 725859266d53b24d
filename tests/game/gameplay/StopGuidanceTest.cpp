/*
 * Runs the stop guidance in a full simulated drive and checks what the player sees and hears:
 * boxes on the road, the prompt, the distance, the chimes and the flashing rider box. Drive builds
 * the level, the canvas and the guidance, and the tests then place the bus with Teleport and keep
 * its speed with Hold. Passengers change status by their own rules, and the guidance is expected
 * to notice those changes a frame later. The rules behind the advice are tested without a world in
 * StopGuideTest.
 */
#include <gtest/gtest.h>

#include "GameplayKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Passenger.h"
#include "game/hud/StopGuidance.h"
#include "game/hud/StopMarker.h"
#include "game/hud/StopPrompt.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"
#include "physics/Collider.h"

namespace gameplaytest {
namespace {

using Status = game::Passenger::Status;

// A drive on the flat test level (route north from the origin; the test bus has its door on its
// right) with the stop guidance the gameplay scene adds: its prompt on a canvas of its own and a
// stand-in for the HUD's rider box.
class StopGuidanceTest : public GameplayFixture {
 protected:
  // The language is static, so it is set before the reset of the texts and the expected English
  // strings match. TearDown puts "id" back the same way for the tests that follow.
  void SetUp() override {
    GameplayFixture::SetUp();
    game::Statis::Lang = "en";
    game::I18n::Reset();
  }
  void TearDown() override {
    game::Statis::Lang = "id";
    game::I18n::Reset();
    GameplayFixture::TearDown();
  }
  // StartDrive comes first because the guidance is created under the Gameplay object, whose lookup
  // is dereferenced. The session is bound before play begins, so the guidance is already watching
  // when the first riders can board.
  void Drive(const std::string& extra) {
    WriteSave();
    RegisterLevel(LevelJson(extra));
    StartDrive(true, 3);
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    riderBox_ = &engine::GameObject::Create("boxPassenger", &canvas.transform()).AddComponent<engine::Image>();
    riderBox_->color = kBoxColor;
    guidance_ =
        &game::StopGuidance::Create(canvas.transform(), engine::GameObject::Find("Gameplay")->transform(), riderBox_);
    guidance_->BindSession(*session_);
    ASSERT_TRUE(RunUntilPlaying());
    prompt_ = engine::FindObjectOfType<game::StopPrompt>();
    ASSERT_NE(prompt_, nullptr);
  }
  // Five frames at 20 km/h move the bus less than half a metre, so short holds test a speed at
  // practically one place.
  void Hold(float kmh, int frames) {
    for (int i = 0; i < frames; ++i) {
      SetSpeed(kmh, {0, 0, 1});
      world.RunFrames(1);
    }
  }
  // Gives null for no marker and also for several, so comparing the result with a known marker
  // checks both the count and the identity.
  game::StopMarker* OnlyMarker() {
    auto shown = guidance_->shownMarkers();
    return shown.size() == 1 ? shown.front() : nullptr;
  }

  static constexpr glm::vec4 kBoxColor{0.1f, 0.1f, 0.1f, 0.8f};
  game::StopGuidance* guidance_ = nullptr;
  game::StopPrompt* prompt_ = nullptr;
  engine::Image* riderBox_ = nullptr;
};

TEST_F(StopGuidanceTest, AWaitingPersonsBoxThePromptUntilTheMinibusStandsInItAndAChimeAtBoarding) {
  Drive(R"("passengers": [{"position": [3.75, 0, 40]}])");
  ASSERT_TRUE(world.RunUntil([&] { return !guidance_->shownMarkers().empty(); }, 6.0f));
  game::StopMarker* box = OnlyMarker();
  ASSERT_NE(box, nullptr);
  // In the lane beside the person, as wide as the bus to its door, as long as the door may stand.
  EXPECT_NEAR(box->box().center.x, 0, 1e-3f);
  EXPECT_NEAR(box->box().center.z, 40, 1e-3f);
  // The door is 1.2 m right of the middle, which leaves 3.75 - 1.2 = 2.55 m sideways to the
  // person. With a walking reach of 8 m the door may stand sqrt(64 - 2.55 * 2.55), about 7.58 m,
  // before or beyond them.
  EXPECT_NEAR(box->box().half.x, 1.2f, 1e-3f);
  EXPECT_NEAR(box->box().half.y, std::sqrt(64.0f - 2.55f * 2.55f), 1e-3f);
  EXPECT_EQ(box->look(), game::StopMarker::Look::Rider);
  EXPECT_FALSE(prompt_->promptShown()) << "40 m off: nothing to say yet";
  EXPECT_TRUE(prompt_->distanceShown());
  EXPECT_EQ(prompt_->distanceText(), game::I18n::Fields["stop.next"] + "  40 m");
  EXPECT_TRUE(guidance_->gameObject().GetComponentsInChildren<physics::Collider>(true).empty())
      << "the boxes are paint: nothing collides with them";

  Teleport({0, 0.05f, 20});
  Hold(20, 5);
  EXPECT_TRUE(prompt_->promptShown());
  EXPECT_EQ(prompt_->reasonText(), "Too fast: brake to a stop");

  // The place is practically the same as before, but at rest the speed no longer hides the other
  // reason: about 20 m is too far to walk.
  Hold(0, 5);
  EXPECT_TRUE(prompt_->promptShown());
  EXPECT_EQ(prompt_->reasonText(), "Too far: stop in the box by the kerb");

  Teleport({0, 0.05f, 38});  // the door 2.7 m from the person
  Hold(0, 5);
  EXPECT_FALSE(prompt_->promptShown()) << "the right spot";
  EXPECT_EQ(box->look(), game::StopMarker::Look::Ready);
  game::Passenger* person = engine::FindObjectOfType<game::Passenger>();
  ASSERT_TRUE(world.RunUntil([&] { return person->status() == Status::SIT; }, 6.0f));
  // One more frame lets the guidance see that the person has sat down.
  world.RunFrames(1);
  EXPECT_EQ(guidance_->boardings(), 1);
  EXPECT_TRUE(guidance_->source()->isPlaying()) << "the boarding chime";
  EXPECT_TRUE(box->flashing());
  EXPECT_EQ(OnlyMarker(), box) << "the box flashes on after the person is aboard";
  EXPECT_NE(riderBox_->color, kBoxColor) << "the HUD's rider count lights up";
  // A second is long enough for the flash to end. The marker goes, and the rider box must return
  // to exactly the colour it was given in Drive.
  world.RunSeconds(1.0f);
  EXPECT_TRUE(guidance_->shownMarkers().empty());
  EXPECT_EQ(riderBox_->color, kBoxColor);
  EXPECT_FALSE(prompt_->distanceShown()) << "no other stop on this route";
}

TEST_F(StopGuidanceTest, TheDropOffZoneShowsForASeatedRiderAndTheRiderLeavesWithAChimeOnceStopped) {
  Drive(R"("passengers": [{"position": [1.2, 0, 1.0]}],
           "exitters": [{"position": [0, 0, 40], "size": [3.5, 5, 10], "number": 1}])");
  world.RunSeconds(2.2f);  // boarded at once
  ASSERT_EQ(car().PassengerCount(), 1);
  game::StopMarker* zone = OnlyMarker();
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->look(), game::StopMarker::Look::Zone);
  EXPECT_NEAR(zone->box().center.z, 40, 1e-3f);
  // The ground box takes half of the zone's x and z sizes, 3.5 and 10; the height of 5 plays no
  // part.
  EXPECT_NEAR(zone->box().half.x, 1.75f, 1e-3f);
  EXPECT_NEAR(zone->box().half.y, 5.0f, 1e-3f);

  Teleport({0, 0.05f, 20});
  Hold(0, 5);
  // The bus stands short of the box, which begins at z = 35. For a zone this advice has its own
  // wording, different from the one for a waiting person.
  EXPECT_EQ(prompt_->reasonText(), "Drive into the box");
  // Through the zone at 30 km/h: the rider calls, the prompt says to stop.
  Hold(30, 150);
  game::Passenger* rider = engine::FindObjectOfType<game::Passenger>();
  ASSERT_EQ(rider->status(), Status::WAITSTOPEXIT);
  EXPECT_TRUE(prompt_->promptShown());
  EXPECT_EQ(prompt_->reasonText(), "Too fast: brake to a stop");
  // The zone is used up by now, so the marker has to stay for the calling rider's sake and not for
  // the zone's.
  EXPECT_EQ(OnlyMarker(), zone) << "the zone stays marked while its rider calls";
  EXPECT_EQ(guidance_->departures(), 0);

  ASSERT_TRUE(world.RunUntil(
      [&] {
        // The speed is held at zero on each check, as the rider gets off only once the bus has
        // stopped.
        SetSpeed(0);
        return rider->status() == Status::RUNAWAY;
      },
      3.0f));
  world.RunFrames(1);
  EXPECT_EQ(guidance_->departures(), 1);
  EXPECT_TRUE(guidance_->source()->isPlaying()) << "the getting-off chime";
  EXPECT_TRUE(zone->flashing());
  EXPECT_FALSE(prompt_->promptShown());
  world.RunSeconds(1.0f);
  EXPECT_TRUE(guidance_->shownMarkers().empty()) << "nobody left aboard to drop off";
}

}  // namespace
}  // namespace gameplaytest
