// What the catalog buses sound like on a flat road: their own engine each, the door as riders
// board, the flasher relay, brakes and air at a stop, crashes by force, squealing tyres in a hard
// turn and the wipers; every level through the Vehicle mixer. The city's ambience switches with
// night.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "PrefabKit.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "game/gameplay/BusSounds.h"
#include "game/gameplay/CityAmbience.h"
#include "game/gameplay/ORNCity.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PlayerCar.h"
#include "game/sound/SoundMixers.h"
#include "physics/Collision.h"
#include "scenes/prefabs/BusDesign.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace prefabtest {
namespace {

// The gain of the loudest voice of that clip heard now, or a negative number when none plays.
float Heard(const std::string& clip) {
  // A voice that plays on while its mixer is muted gives 0, not -1. The night test relies on that
  // difference when it expects exactly 0 for the insects.
  float gain = -1.0f;
  for (const engine::AudioVoice& v : engine::AudioSystem::Get().voices())
    if (v.clip && v.clip->name() == clip) gain = std::max(gain, v.gain);
  return gain;
}

class BusSoundTest : public PrefabFixture {
 protected:
  void SetUp() override {
    PrefabFixture::SetUp();
    // The road comes first so that the bus, placed 5 cm above it, has something to land on during
    // the second of settling below.
    Road();
    bus_ = &Make("minibus-1-drive", {0, 0.05f, 0});
    car_ = bus_->GetComponent<game::PlayerCar>();
    controller_ = bus_->GetComponent<vehicle::CarController>();
    sounds_ = bus_->GetComponent<game::BusSounds>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null sounds_.
    ASSERT_NE(sounds_, nullptr);
    // The crash test raises its collisions through this same registry, for this same controller.
    vehicle::VehicleRegistry::SetPlayerVehicle(controller_);
    world.RunSeconds(1.0f);  // settle on the springs
  }
  // Runs until `heard` plays or `seconds` pass; true when it played.
  bool RunUntilHeard(const std::string& clip, float seconds) {
    // Asks for a gain above zero, so a voice that plays muted does not count as heard.
    return world.RunUntil([&] { return Heard(clip) > 0.0f; }, seconds);
  }
  // Sets the controls once, then steps frame by frame until the time is up or `stop` returns true.
  // `stop` runs after each frame, so one that keeps returning false serves as a per-frame probe.
  // The controls are not reset at the end: the next call starts from the speed and motion this one
  // left.
  void Hold(float gas, float brake, float steer, float seconds, const std::function<bool()>& stop = nullptr) {
    car_->SetHandbrake(0);
    car_->SetGas(gas);
    car_->SetBrake(brake);
    car_->SetSteer(steer);
    for (float t = 0; t < seconds; t += world.dt()) {
      world.RunFrames(1);
      if (stop && stop()) break;
    }
  }

  engine::GameObject* bus_ = nullptr;
  game::PlayerCar* car_ = nullptr;
  vehicle::CarController* controller_ = nullptr;
  game::BusSounds* sounds_ = nullptr;
};

TEST_F(BusSoundTest, EachDesignHasItsOwnEngineAndEverySoundGoesThroughTheVehicleMixer) {
  std::set<const engine::AudioClip*> hums;
  for (int id = 1; id <= 4; ++id) {
    const scenes::prefabs::BusDesign* design = scenes::prefabs::BusDesigns::ForCar(id);
    ASSERT_NE(design, nullptr);
    engine::GameObject& other = Make(design->templateDrive, {10.0f * id, 0.05f, 50});
    auto* hum = other.GetComponent<engine::EngineSound>();
    ASSERT_TRUE(hum && hum->source() && hum->source()->clip);
    // The set holds clip addresses, so two designs sharing a clip would leave it with fewer than
    // four entries.
    hums.insert(hum->source()->clip.get());
    EXPECT_FLOAT_EQ(hum->idlePitch, design->engineSound.idlePitch);
    for (engine::AudioSource* s : other.GetComponentsInChildren<engine::AudioSource>(true))
      EXPECT_EQ(s->outputMixerGroup, &game::SoundMixers::Vehicle()) << s->gameObject().name();
  }
  EXPECT_EQ(hums.size(), 4u) << "four designs, four engines";
  // A second bus of a design shares its clip.
  auto* again = Make("minibus-1-drive", {-20, 0.05f, 0}).GetComponent<engine::EngineSound>();
  EXPECT_EQ(again->source()->clip.get(), bus_->GetComponent<engine::EngineSound>()->source()->clip.get());
}

TEST_F(BusSoundTest, TheDoorRunsOpenAndShutsAsARiderBoards) {
  engine::GameObject& rider = engine::GameObject::Create("Rider");
  auto& passenger = rider.AddComponent<game::Passenger>();
  // Gives the bus a frame with no one boarding, so a door sound at the start would be caught here.
  world.RunFrames(1);
  EXPECT_LT(Heard("door-open"), 0.0f) << "a bus that starts with its riders opens no door";
  car_->AddPassenger(passenger);
  EXPECT_TRUE(RunUntilHeard("door-open", 0.2f));
  // Checked at the moment the opening is first heard, which fixes the order: open first, close
  // only afterwards and within 1.5 s.
  EXPECT_LT(Heard("door-close"), 0.0f);
  EXPECT_TRUE(RunUntilHeard("door-close", 1.5f));
}

TEST_F(BusSoundTest, TheRelayTicksOnlyWhileAnIndicatorBlinks) {
  // Counts the frames on which a relay clip becomes audible after a silent one. A clip that lasts
  // several frames counts once, and so do two clips that run into each other. `was` starts false
  // on each call, so a clip already playing when the call begins counts as a tick too.
  auto ticks = [&](float seconds) {
    int n = 0;
    bool was = false;
    for (float t = 0; t < seconds; t += world.dt()) {
      world.RunFrames(1);
      bool now = Heard("indicator-on") > 0.0f || Heard("indicator-off") > 0.0f;
      n += now && !was;
      was = now;
    }
    return n;
  };
  EXPECT_EQ(ticks(1.2f), 0);
  car_->OnClick_SignLight("left", true);
  EXPECT_GE(ticks(2.1f), 3) << "a tick as the lamps light and a tock as they go out";
  car_->OnClick_SignLight("left", false);
  // Lets a relay sound still playing at switch-off run out; otherwise the count below would start
  // with it and not be 0.
  ticks(0.1f);
  EXPECT_EQ(ticks(1.2f), 0);
}

TEST_F(BusSoundTest, WipersSweepAudiblyOnlyWhileTheyRun) {
  car_->OnClick_Wiper(true);
  EXPECT_TRUE(RunUntilHeard("wiper", 2.0f));
  car_->OnClick_Wiper(false);
  // Time for a sweep already under way to end before silence is demanded.
  world.RunSeconds(0.6f);
  EXPECT_FALSE(RunUntilHeard("wiper", 1.5f));
}

TEST_F(BusSoundTest, CrashesSoundByTheirForce) {
  struct Case {
    float speed;
    int level;
  };
  // The last two speeds share a level: 9 already reaches 3, and 40 must not go beyond it.
  for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 1}, Case{5.0f, 2}, Case{9.0f, 3}, Case{40.0f, 3}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(sounds_->CrashLevel(c.speed), c.level);
  }
  // Every ordered comparison with NaN is false, so this pins the result to 0 whichever way the
  // thresholds are compared.
  EXPECT_EQ(sounds_->CrashLevel(std::nanf("")), 0);
  // 1.5 is level 1 in the table above, so crash-1 is expected. The 12 used below lies past 9,
  // which is level 3, so that one plays crash-3.
  physics::Collision knock;
  knock.relativeSpeed = 1.5f;
  vehicle::VehicleRegistry::RaisePlayerCollision(*controller_, knock);
  world.RunFrames(1);
  const float soft = Heard("crash-1");
  EXPECT_GT(soft, 0.0f);
  physics::Collision hard;
  hard.relativeSpeed = 12.0f;
  vehicle::VehicleRegistry::RaisePlayerCollision(*controller_, hard);
  world.RunFrames(1);
  EXPECT_GT(Heard("crash-3"), 1.5f * soft) << "a harder crash is louder";
  // Turning the vehicles' volume down turns the crash down by as much.
  const float full = Heard("crash-3");
  // -20 dB is a gain of 10^(-20/20) = 0.1, so the same crash should now be heard at a tenth of
  // `full`. The voice must still be playing for this, which is why only one frame runs in between.
  engine::AudioMixer::Get(game::SoundMixers::kVehicle).SetFloat("volume", -20.0f);
  world.RunFrames(1);
  EXPECT_NEAR(Heard("crash-3"), 0.1f * full, 0.01f * full);
  // Back to 0 dB, so the lowered volume cannot carry over into another test.
  engine::AudioMixer::Get(game::SoundMixers::kVehicle).SetFloat("volume", 0.0f);
}

TEST_F(BusSoundTest, TyresSquealInAHardTurnAndBrakesHissAtTheStop) {
  ASSERT_TRUE(controller_->StartEngine());
  controller_->SetSemiAutomaticGear(true);
  // Full throttle for at most 15 s, cut short once the speed passes 45. The check after it asks
  // only for 40, which leaves a margin if the time runs out first.
  Hold(1.0f, 0.0f, 0.0f, 15.0f, [&] { return car_->Speed() > 45.0f; });
  ASSERT_GT(car_->Speed(), 40.0f);
  EXPECT_EQ(sounds_->squeal(), 0.0f) << "straight on, the tyres are quiet";
  EXPECT_LT(Heard("squeal"), 0.0f);
  float loudest = 0.0f;
  // Keeps the peak over the whole turn, since the squeal rises and falls with the car's motion.
  // Returning false lets the turn run its full 1.2 s.
  Hold(0.6f, 0.0f, 1.0f, 1.2f, [&] {
    loudest = std::max(loudest, sounds_->squeal());
    return false;
  });
  EXPECT_GT(loudest, 0.3f);
  EXPECT_GT(Heard("squeal"), 0.0f);
  // Straighten up and stop: the squeal dies, the brakes sing and the air lets go.
  bool sang = false, hissed = false;
  // Both flags latch, because the brakes and the air need not sound on the same frame. The run
  // ends at the first hiss, so the speed check below shows that the air was released with the bus
  // almost at rest.
  Hold(0.0f, 1.0f, 0.0f, 10.0f, [&] {
    sang = sang || Heard("brake") > 0.0f;
    hissed = hissed || Heard("air-release") > 0.0f;
    return hissed;
  });
  EXPECT_TRUE(sang);
  EXPECT_TRUE(hissed);
  EXPECT_LT(car_->Speed(), 1.0f);
  EXPECT_EQ(sounds_->squeal(), 0.0f);
}

TEST_F(BusSoundTest, TheCitySoundsOfBirdsByDayAndInsectsAtNightThroughTheGameMixer) {
  // The flag is static and outlives any one test, so the test sets day itself and puts it back at
  // the end.
  game::ORNCity::isNight = false;
  auto& city = engine::GameObject::Create("CityAmbience").AddComponent<game::CityAmbience>();
  world.RunSeconds(12.0f);
  EXPECT_FALSE(city.night());
  EXPECT_GT(Heard("city"), 0.0f);
  EXPECT_LT(Heard("insects"), 0.0f);
  EXPECT_GE(city.birdCalls(), 1);
  for (engine::AudioSource* s : {city.city(), city.insects(), city.birds()})
    EXPECT_EQ(s->outputMixerGroup, &game::SoundMixers::Game());

  game::ORNCity::isNight = true;
  // Two frames let the ambience take in the change before the bird calls are counted; from then on
  // the count must stand still for 12 s.
  world.RunFrames(2);
  const int birds = city.birdCalls();
  world.RunSeconds(12.0f);
  EXPECT_TRUE(city.night());
  EXPECT_GT(Heard("insects"), 0.0f);
  EXPECT_GT(Heard("city"), 0.0f);
  EXPECT_EQ(city.birdCalls(), birds) << "no birds at night";
  // The pause's −80 dB silences it.
  engine::AudioMixer::Get(game::SoundMixers::kGame).SetFloat("volume", engine::AudioMixer::kSilentDb);
  world.RunFrames(1);
  EXPECT_EQ(Heard("insects"), 0.0f);
  game::ORNCity::isNight = false;
}

}  // namespace
}  // namespace prefabtest
