// Cost of saving and loading the whole progress, next to its floor: raw AES-256-CBC of the same
// plaintext. The files go to a tmpfs folder (/dev/shm when there is one), where fsync is free,
// so the figure is the game's own work rather than the disk's. Goal: at most 4x the floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Paths.h"
#include "game/data/Crypt.h"
#include "game/data/Files.h"
#include "game/data/GameData.h"
#include "game/data/RecordJson.h"
#include "platform/crypto/Aes.h"

namespace {

constexpr const char* kUuid = "0b5e7b0e-7a61-4f4e-9d3c-2f6f3c1d9a11";

game::GameData BigSave() {
  game::GameData d;
  d.user.id = 123456;
  d.user.uuid = kUuid;
  d.user.tag = "0815";
  d.user.username = "u48213";
  d.user.money = 1234567.5f;
  d.user.coin = 321;
  d.user.exp = 98765.4f;
  d.user.openLevel = 15;
  d.user.hash = "c2VydmVyLWlzc3VlZC1oYXNoLXRleHQ=";
  for (int i = 0; i < 400; ++i) d.user.inventory.push_back(1000 + i * 7);
  for (int i = 0; i < 40; ++i) {
    game::CustomDataV5 c;
    c.carId = i + 1;
    c.routeFrom = "Terminal Kota " + std::to_string(i);
    c.routeTo = "Pasar Baru " + std::to_string(i);
    c.numberPlate = "B " + std::to_string(1000 + i) + " MB";
    c.mainColor = "#F2C14E";
    c.color2 = "#FFFFFF";
    c.color3 = "#1E5AA8";
    c.useRearSticker = i % 2 == 0;
    c.rearStickerFile = "sticker-" + std::to_string(i) + ".png";
    c.liveryFile = "livery-" + std::to_string(i) + ".png";
    d.customDataList.cutomDatas.push_back(c);
  }
  return d;
}

struct Home {
  Home() {
    std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/minibus-bench-XXXXXX";
    dir = mkdtemp(pattern.data()) ? pattern : base + "/minibus-bench";
    engine::Paths::SetHome(dir);
  }
  ~Home() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Paths::SetHome("");
  }
  std::string dir;
};

void BM_SecureSaveAndLoad(benchmark::State& state) {
  Home home;
  game::GameData d = BigSave();
  float money = 0;
  for (auto _ : state) {
    d.user.money = money++;  // a real change each time, so every save writes and keeps a .bak
    game::Files::SecureSave("Data_1bff4.dat", d, kUuid);
    auto back = game::Files::SecureLoad<game::GameData>("Data_1bff4.dat", kUuid);
    benchmark::DoNotOptimize(back);
  }
  state.counters["plaintext_bytes"] = static_cast<double>(game::RecordJson::Write(d).size());
}
BENCHMARK(BM_SecureSaveAndLoad)->Unit(benchmark::kMicrosecond);

// The same work without the file system: record to JSON, encrypt, Base64 and back. Next to the
// floor this shows the game's own share; the difference to the one above is the atomic write,
// the kept .bak and the read.
void BM_SaveAndLoadInMemory(benchmark::State& state) {
  game::GameData d = BigSave();
  for (auto _ : state) {
    std::string key = game::Crypt::KeyFor(kUuid);
    std::string cipher = game::Crypt::AesEncrypt(key, game::RecordJson::Write(d));
    auto back = game::RecordJson::Read<game::GameData>(game::Crypt::AesDecrypt(key, cipher));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SaveAndLoadInMemory)->Unit(benchmark::kMicrosecond);

void BM_RawAesFloor(benchmark::State& state) {
  std::string plain = game::RecordJson::Write(BigSave());
  std::string key = game::Crypt::KeyFor(kUuid);
  platform::Aes::Iv iv{};
  for (auto _ : state) {
    std::string cipher = platform::Aes::EncryptCbc(key, iv, plain);
    auto back = platform::Aes::DecryptCbc(key, iv, cipher);
    benchmark::DoNotOptimize(back);
  }
  state.counters["plaintext_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_RawAesFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
