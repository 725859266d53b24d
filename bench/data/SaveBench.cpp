// Cost of saving and loading the whole progress, next to its floors. In memory: the record to
// JSON, encrypted, Base64 and back, against raw AES-256-CBC of the same plaintext (goal: at most
// 3x). On disk: the game's save and load in a folder on the disk the player's home is on, against
// raw AES plus one atomic write of the cipher text (temporary, fsync, rename, folder fsync);
// goal: at most 1.3x. The tmpfs pair shows the file work without the disk's wait.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/Paths.h"
#include "game/data/RecordJson.h"
#include "game/data/save/Crypt.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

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

std::string TmpfsBase() {
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
}

// The disk the game's home folder lives on: under $HOME, as the data folder is.
std::string HomeDiskBase() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : std::filesystem::temp_directory_path().string();
}

// A fresh folder under `base`, removed with everything in it at the end.
struct Folder {
  explicit Folder(const std::string& base) {
    std::string pattern = base + "/.minibus-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + base);
    dir = pattern;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

struct Home {
  explicit Home(const std::string& base) : folder(base), dir(folder.dir) { engine::Paths::SetHome(dir); }
  ~Home() { engine::Paths::SetHome(""); }
  Folder folder;
  std::string dir;
};

void SaveAndLoad(benchmark::State& state, const std::string& base) {
  Home home(base);
  game::GameData d = BigSave();
  float money = 0;
  for (auto _ : state) {
    d.user.money = money++;  // a real change each time, so every save writes and keeps a .bak
    if (!game::Files::SecureSave("Data_1bff4.dat", d, kUuid)) state.SkipWithError("the save failed");
    auto back = game::Files::SecureLoad<game::GameData>("Data_1bff4.dat", kUuid);
    if (!back || back->user.money != d.user.money) state.SkipWithError("the load gave something else");
    benchmark::DoNotOptimize(back);
  }
  state.counters["plaintext_bytes"] = static_cast<double>(game::RecordJson::Write(d).size());
  state.SetLabel(home.dir);
}

void BM_SecureSaveAndLoad(benchmark::State& state) { SaveAndLoad(state, TmpfsBase()); }
BENCHMARK(BM_SecureSaveAndLoad)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadOnDisk(benchmark::State& state) { SaveAndLoad(state, HomeDiskBase()); }
// Timed by the wall clock: the disk's wait is what the player pays, and it costs little CPU.
BENCHMARK(BM_SaveAndLoadOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The least a durable encrypted save can cost: raw AES of the plaintext both ways and one
// atomic replacement of the cipher text, with plain system calls.
void BM_AtomicWriteFloor(benchmark::State& state) {
  Folder folder(HomeDiskBase());
  std::string plain = game::RecordJson::Write(BigSave());
  std::string key = game::Crypt::KeyFor(kUuid);
  platform::Aes::Iv iv{};
  std::string path = folder.dir + "/save.dat";
  std::string tmp = folder.dir + "/.save.dat.tmp";
  for (auto _ : state) {
    std::string cipher = platform::Aes::EncryptCbc(key, iv, plain);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, cipher.data(), cipher.size()) == static_cast<ssize_t>(cipher.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    int dfd = ::open(folder.dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dfd >= 0 && ::fsync(dfd) == 0;
    if (dfd >= 0) ::close(dfd);
    if (!ok) state.SkipWithError("the atomic write failed");
    auto back = platform::Aes::DecryptCbc(key, iv, cipher);
    benchmark::DoNotOptimize(back);
  }
  state.SetLabel(folder.dir);
}
BENCHMARK(BM_AtomicWriteFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same work without the file system: record to JSON, encrypt, Base64 and back. Next to the
// floor this shows the game's own share; the difference to the tmpfs save is the atomic write,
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

// The in-memory save's parts one by one, to see where its time goes.
void BM_SaveJsonWrite(benchmark::State& state) {
  game::GameData d = BigSave();
  for (auto _ : state) benchmark::DoNotOptimize(game::RecordJson::Write(d));
}
BENCHMARK(BM_SaveJsonWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveJsonRead(benchmark::State& state) {
  std::string text = game::RecordJson::Write(BigSave());
  for (auto _ : state) benchmark::DoNotOptimize(game::RecordJson::Read<game::GameData>(text));
}
BENCHMARK(BM_SaveJsonRead)->Unit(benchmark::kMicrosecond);

void BM_SaveBase64(benchmark::State& state) {
  std::string cipher = platform::Aes::EncryptCbc(game::Crypt::KeyFor(kUuid), platform::Aes::Iv{},
                                                 game::RecordJson::Write(BigSave()));
  for (auto _ : state) benchmark::DoNotOptimize(platform::Base64::Decode(platform::Base64::Encode(cipher)));
}
BENCHMARK(BM_SaveBase64)->Unit(benchmark::kMicrosecond);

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
