/*
 * These tests check that DeviceId::Get turns the content of a machine id file into a stable hash,
 * and that it returns "n/a" when the file gives no usable id. The fixture writes small files into
 * a temporary folder and passes their paths to Get, so the expected hashes do not depend on the
 * machine. Only the last test uses the real id.
 */
#include "platform/device/DeviceId.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

class DeviceIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("minibus-device-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Returns the path of the new file so that it can be passed straight to Get. The temporary
  // stream is closed at the end of its statement, so the content is complete on disk before anyone
  // reads it.
  std::string Write(const std::string& name, const std::string& content) {
    const auto path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::filesystem::path folder_;
};

TEST_F(DeviceIdTest, IsTheGamesOwnHashOfTheMachineIdNeverTheIdItself) {
  const std::string raw = "0123456789abcdef0123456789abcdef";
  const std::string id = platform::DeviceId::Get(Write("machine-id", raw + "\n"));
  // SHA-256 of "minibus:0123456789abcdef0123456789abcdef", worked out with sha256sum.
  EXPECT_EQ(id, "f0229be1e7e044e94029d8106ff4be197307f6c9df9d97eae8eab54f1b68027d");
  EXPECT_EQ(id.find(raw), std::string::npos);
  // The trailing newline or stray spaces must not change the key of the save.
  EXPECT_EQ(platform::DeviceId::Get(Write("bare", raw)), id);
  EXPECT_EQ(platform::DeviceId::Get(Write("spaced", "  " + raw + " \r\n")), id);
  EXPECT_EQ(platform::DeviceId::Get(Write("other", "fedcba9876543210fedcba9876543210\n")),
            "f91213e6205f9eb2929b47d843673dd8c7d0af67a11e461f2ea5fd365a6a25ef");
}

TEST_F(DeviceIdTest, UnavailableWhenThereIsNoUsableId) {
  // A file that exists is not enough: empty or blank content and the literal word "uninitialized"
  // are treated like a missing file. Hashing them would give many machines the same id.
  const std::string cases[] = {
      (folder_ / "missing").string(),
      Write("empty", ""),
      Write("blank", " \n\n"),
      Write("uninitialized", "uninitialized\n"),
      folder_.string(),  // a folder, not a file
  };
  for (const std::string& path : cases) {
    EXPECT_EQ(platform::DeviceId::Get(path), "n/a") << path;
  }
}

TEST(DeviceIdOnThisMachine, IsStableBetweenCalls) {
  // This passes whether the machine has an id or yields "n/a", so it can run on a build machine or
  // in a container.
  EXPECT_EQ(platform::DeviceId::Get(), platform::DeviceId::Get());
}

}  // namespace
