/*
 * Joins a test world, a scripted server and a recording UI into one setup for the online tests.
 * The constructor clears settings left by an earlier test and then points the game at the server;
 * the destructor finishes outstanding calls before it takes the UI away. In between, tests drive
 * frames through RunUntil and WaitForRequests, since answers reach the game only when the main
 * thread runs. The remaining helpers write, read back and build player records.
 */
#include "OnlineFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sstream>

#include "engine/MainThreadQueue.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "game/data/RecordJson.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/online/Register.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"

namespace online_test {

// The world member is built before this body runs, so its context is ready to receive the UI.
OnlineTest::OnlineTest() {
  game::online::ServerConfig::Reset();
  game::online::ServerRequest::Reset();
  game::online::ServerConfig::SetAccountServer(server.Base());
  game::online::ServerConfig::SetEmailIdServer(server.Base());
  game::online::ServerConfig::SetSigninSite("https://signin.example.test");
  game::online::OnlineUi::Install(engine::World::Get().context(), ui);
}

OnlineTest::~OnlineTest() {
  // Outstanding calls complete as cancelled before the recorder and the server go.
  game::online::ServerRequest::Reset();
  // Runs the cancelled completions now, while the objects they refer to still exist.
  engine::MainThreadQueue::Drain();
  game::online::OnlineUi::Install(engine::World::Get().context(), nullptr);
  game::online::ServerConfig::Reset();
}

bool OnlineTest::RunUntil(const std::function<bool()>& condition, float seconds) {
  // The limit is real time, because the server answers in real time however fast the frames run.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.RunFrames(1);
    // The short sleep gives the server and client threads a chance to work between frames.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

// Returns only whether the requests arrived; the waits that follow do not change that result.
bool OnlineTest::WaitForRequests(const std::string& path, int count, float seconds) {
  bool seen = RunUntil([&] { return server.Count(path) >= count; }, seconds);
  // The server has the request; give its answer time to travel back through the client.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  // The condition is just the clock, so this keeps frames running for about 100 ms.
  RunUntil([&] { return std::chrono::steady_clock::now() > until; }, 1.0f);
  // Let the completions reach the main thread.
  world.RunFrames(3);
  RunUntil([] { return engine::MainThreadQueue::Pending() == 0; }, 1.0f);
  world.RunFrames(2);
  return seen;
}

std::optional<game::GameData> OnlineTest::StoredSave(const std::string& uuid) {
  try {
    auto data = game::Files::SecureLoad<game::GameData>(game::online::Register::kSaveFile,
                                                         uuid.empty() ? game::Prefs::UUID() : uuid);
    if (!data) return std::nullopt;
    return *data;
  } catch (const game::FileFailure&) {
    return std::nullopt;
  }
}

// Writes the file under the same uuid it stores in the prefs, so later loads find the matching
// key.
game::GameData OnlineTest::SaveNewPlayer(const std::string& uuid) {
  game::GameData data = ServerRecord(uuid, 1500, 20, {1, 101, 201, 301});
  // The id and name differ from those in ServerRecord, so a replaced record cannot pass for the
  // local one.
  data.user.id = -1;
  data.user.username = "u4242";
  game::Prefs::SetUUID(uuid);
  EXPECT_TRUE(game::Files::SecureSave(game::online::Register::kSaveFile, data, uuid));
  return data;
}

std::string OnlineTest::RawFile(const std::string& name) {
  std::ifstream in(game::Files::PathOf(name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> OnlineTest::SetAsideFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::PersistentDataPath())) {
    std::string name = entry.path().filename().string();
    if (name.find(".unreadable") != std::string::npos) names.push_back(name);
  }
  return names;
}

std::string RecordJsonText(const game::GameData& data) { return game::RecordJson::Write(data); }

// The fixed fields keep two records comparable; callers vary the identity, the balances and the
// inventory.
game::GameData ServerRecord(const std::string& uuid, float money, float coin, std::vector<int> inventory) {
  game::GameData data;
  data.user.id = 77;
  data.user.uuid = uuid;
  data.user.tag = "1234";
  data.user.avatar = 2;
  data.user.username = "server";
  data.user.money = money;
  data.user.coin = coin;
  data.user.exp = 3;
  data.user.openLevel = 4;
  data.user.inventory = std::move(inventory);
  game::CustomDataV5 livery;
  livery.carId = 1;
  livery.mainColor = "FF0000";
  data.customDataList.cutomDatas.push_back(livery);
  return data;
}

}  // namespace online_test
