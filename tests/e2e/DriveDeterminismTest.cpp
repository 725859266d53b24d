#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "../support/DriveLookup.h"
#include "DriveKit.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/gameplay/GameRandom.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficVehicle.h"

namespace e2etest {
namespace {

// The drive is a pure function of its seed and its frame time: the same route played twice
// headless by the autopilot, with the same 25 traffic cars, puts the minibus and every car in the
// same place at the same moment, and in the same place as when this figure was recorded.
//
// kRecorded changes only when driving behaviour is meant to change (the autopilot, the traffic,
// the vehicle's physics, the route's data). Then run this test, check in its failure message that
// the two runs still agree with each other, and copy the "got" figure into kRecorded. A refactor
// that is meant to keep behaviour must leave the figure as it is.
constexpr uint64_t kRecorded = 0x6b80f62313ead10bull;

constexpr int kRoute = 1;
constexpr unsigned kGameSeed = 12345;
constexpr float kSeconds = 30.0f;       // s of game time after the drive is on the road
constexpr int kFramesPerSample = 15;    // every half second at 1/30 s frames

// 64-bit FNV-1a over whole numbers.
class Hash {
 public:
  void Add(int64_t v) {
    for (int i = 0; i < 8; ++i) {
      value_ ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
      value_ *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

// A pose to a centimetre and its forward direction to a thousandth: finer than any behaviour we
// care about, coarse enough that the last bit of a float does not decide it on its own.
std::array<int64_t, 6> Quantised(const engine::Transform& t) {
  glm::vec3 p = t.position(), f = t.forward();
  auto q = [](float v, float unit) { return static_cast<int64_t>(std::llround(static_cast<double>(v) / unit)); };
  return {q(p.x, 0.01f), q(p.y, 0.01f), q(p.z, 0.01f), q(f.x, 0.001f), q(f.y, 0.001f), q(f.z, 0.001f)};
}

struct Outcome {
  uint64_t hash = 0;
  int samples = 0;
  int carsSeen = 0;  // car poses hashed over the whole run
  glm::vec3 busAt{0.0f};
};

Outcome Drive() {
  Outcome out;
  DriveRun run(kRoute);
  engine::World::Get().context().Get<game::GameRandom>().Seed(kGameSeed);
  if (!run.Start()) return out;
  auto* traffic = engine::FindObjectOfType<traffic::TrafficManager>();
  game::PlayerCar* bus = testsupport::DrivePlayerCar();
  if (!traffic || !bus) return out;
  Hash h;
  const int frames = static_cast<int>(kSeconds / run.world.dt());
  for (int frame = 0; frame <= frames; frame += kFramesPerSample) {
    if (frame > 0) run.world.RunFrames(kFramesPerSample);
    for (int64_t v : Quantised(bus->transform())) h.Add(v);
    // The cars as a set: the order the traffic keeps them in is its own business.
    std::vector<std::array<int64_t, 6>> cars;
    for (traffic::TrafficVehicle* car : traffic->activeVehicles()) cars.push_back(Quantised(car->transform()));
    std::sort(cars.begin(), cars.end());
    h.Add(static_cast<int64_t>(cars.size()));
    for (const auto& c : cars)
      for (int64_t v : c) h.Add(v);
    out.carsSeen += static_cast<int>(cars.size());
    ++out.samples;
  }
  out.hash = h.value();
  out.busAt = bus->transform().position();
  return out;
}

TEST(DriveDeterminism, TheSameSeedDrivesTheSameWayEveryTime) {
  Outcome first = Drive();
  ASSERT_GT(first.samples, 0) << "the drive did not start";
  // The test means something only with traffic about and the minibus on its way.
  EXPECT_GE(first.carsSeen, first.samples * 10);
  Outcome second = Drive();
  char got[32];
  std::snprintf(got, sizeof got, "0x%016llxull", static_cast<unsigned long long>(first.hash));
  EXPECT_EQ(first.hash, second.hash) << "two runs of the same drive differ (got " << got << " first)";
  EXPECT_EQ(first.hash, kRecorded) << "the drive no longer goes as recorded; got " << got
                                   << " (re-record only for an intended change of behaviour)";
}

}  // namespace
}  // namespace e2etest
