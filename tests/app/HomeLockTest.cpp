// Two copies of the game on one home: the first holds the home, the second says the profile is in
// use, points at --home and leaves without touching a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/HomeLock.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

ProgramRun Minibus(const std::string& home, const std::string& args) {
  std::string cmd = "'" MINIBUS_EXE "' --headless --home '" + home + "' " + args + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Every file under `home` with its size, change time and bytes.
std::map<std::string, std::string> Snapshot(const std::string& home) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    std::string state = std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec);
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      state += ":" + bytes.str();
    }
    files[entry.path().string()] = state;
  }
  return files;
}

class HomeLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "minibus-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
  }
  void TearDown() override { fs::remove_all(home); }
  std::string home;
};

TEST_F(HomeLockTest, OneHolderAtATimeAcrossProcesses) {
  std::string folder = home + "/data";
  fs::create_directories(folder);
  auto inChild = [&folder] {
    pid_t pid = fork();
    if (pid == 0) {
      engine::HomeLock other;
      _exit(static_cast<int>(other.Acquire(folder)));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? static_cast<engine::HomeLock::Result>(WEXITSTATUS(status)) : engine::HomeLock::Result::Unavailable;
  };
  engine::HomeLock first;
  ASSERT_EQ(first.Acquire(folder), engine::HomeLock::Result::Held);
  EXPECT_EQ(inChild(), engine::HomeLock::Result::InUse);
  first.Release();
  EXPECT_EQ(inChild(), engine::HomeLock::Result::Held);
  // A folder where no lock file can be made is no reason to refuse the game.
  std::string error;
  engine::HomeLock none;
  EXPECT_EQ(none.Acquire(home + "/no/such/folder", &error), engine::HomeLock::Result::Unavailable);
  EXPECT_NE(error.find("minibus.lock"), std::string::npos) << error;
}

TEST_F(HomeLockTest, ASecondCopyOfTheGameExitsWithoutTouchingAFile) {
  // A first start fills the home with the files a player has.
  ASSERT_EQ(Minibus(home, "--frames 240").exitCode, 0);

  // The first copy, playing on and on.
  std::vector<std::string> args = {MINIBUS_EXE, "--headless", "--home", home, "--frames", "100000000"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t first = 0;
  ASSERT_EQ(posix_spawn(&first, MINIBUS_EXE, nullptr, nullptr, argv.data(), environ), 0);
  // It holds the home once nobody else can take it.
  engine::HomeLock probe;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (probe.Acquire(home + "/data") != engine::HomeLock::Result::InUse && std::chrono::steady_clock::now() < deadline) {
    probe.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  probe.Release();
  ASSERT_EQ(probe.Acquire(home + "/data"), engine::HomeLock::Result::InUse);

  // Stop the first copy between frames so its own writes cannot muddle the comparison.
  kill(first, SIGSTOP);
  auto before = Snapshot(home);
  ProgramRun second = Minibus(home, "--frames 240");
  auto after = Snapshot(home);
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);

  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("in use by another copy of the game"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("--home"), std::string::npos) << second.output;
  EXPECT_EQ(before, after);

  // With the first copy gone, the home is free again, even though it was killed.
  EXPECT_EQ(Minibus(home, "--frames 30").exitCode, 0);
}

}  // namespace
