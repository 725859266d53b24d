// The program killed at every step of its file writes, as a power cut or a task killer would do
// it: the start after the kill must find the same progress under the same identifier, never a
// new player, never "NEW", and nothing set aside. MINIBUS_KILL_AT_WRITE_STEP=N makes the program
// kill itself at the N-th write step (a temporary written in part or whole, a rename, a backup
// link), which it names on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HomeRun.h"

namespace {

namespace fs = std::filesystem;
using namespace home_run;

// More steps than each kind of start takes (checked by EveryStartFitsTheStepsTried).
constexpr int kFirstStartSteps = 36;
constexpr int kReturningSteps = 8;
constexpr int kDriveSteps = 14;

// A first start offline: the start-up scene makes the player and goes to the lobby.
const std::string kFirstStart = "--frames 80 --fixed-dt 0.1";
// A returning start that plays one drive by itself and saves its pay at the finish line.
const std::string kDrive = "--autopilot --quit-after-drives 1 --fixed-dt 0.1 --seconds 600";

class KillTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "minibus-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(home_, ec);
  }

  // The next start, uninterrupted, and what it must find: a real identifier in prefs and beside
  // the save, progress under it that names it, no temporaries, nothing set aside.
  game::GameData StartAgainAndCheck() {
    ProgramRun run = Minibus(home_, kFirstStart, 0);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string id = PrefsIdentifier(home_);
    EXPECT_NE(id, "");
    EXPECT_NE(id, "NEW");
    EXPECT_EQ(IdentityFileFirstLine(home_), id);
    auto progress = Progress(home_, id);
    EXPECT_TRUE(progress) << "no progress under " << id;
    EXPECT_EQ(Leftovers(home_), std::vector<std::string>{});
    if (!progress) return {};
    EXPECT_EQ(progress->user.uuid, id);
    return *progress;
  }

  std::string home_;
};

class FirstStartKill : public KillTest {};
class ReturningStartKill : public KillTest {};
class ReturningDriveKillLong : public KillTest {};

TEST_F(KillTest, EveryStartFitsTheStepsTried) {
  constexpr int kNever = 1000000;
  ProgramRun first = Minibus(home_, kFirstStart, kNever);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_GT(first.steps, 5);
  EXPECT_LE(first.steps, kFirstStartSteps);
  ProgramRun again = Minibus(home_, kFirstStart, kNever);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_GT(again.steps, 0);
  EXPECT_LE(again.steps, kReturningSteps);
  ProgramRun drive = Minibus(home_, kDrive, kNever);
  ASSERT_EQ(drive.exitCode, 0) << drive.output;
  EXPECT_GT(drive.steps, again.steps);
  EXPECT_LE(drive.steps, kDriveSteps);
}

TEST_P(FirstStartKill, TheNextStartKeepsTheSamePlayer) {
  ProgramRun killed = Minibus(home_, kFirstStart, GetParam());
  if (!killed.killed) GTEST_SKIP() << "a first start has only " << killed.steps << " write steps";
  auto durable = DurableProgress(home_);
  game::GameData next = StartAgainAndCheck();
  if (durable) {
    // The player made before the kill is the one that goes on.
    EXPECT_EQ(next.user.uuid, durable->user.uuid);
    EXPECT_EQ(next.user.tag, durable->user.tag);
    EXPECT_EQ(next.user.username, durable->user.username);
    EXPECT_EQ(next.user.inventory, durable->user.inventory);
  }
  // And from then on it stays.
  game::GameData after = StartAgainAndCheck();
  EXPECT_EQ(after, next);
}

// What a killed returning start had saved is exactly what the next start loads.
void ReturningKill(const std::string& home, const std::string& args, int step,
                   const std::function<game::GameData()>& startAgain) {
  game::GameData before = startAgain();
  ProgramRun killed = Minibus(home, args, step);
  if (!killed.killed) GTEST_SKIP() << "this returning start has only " << killed.steps << " write steps";
  auto durable = DurableProgress(home);
  ASSERT_TRUE(durable) << "the kill left no progress under the identifier";
  game::GameData next = startAgain();
  EXPECT_EQ(next, *durable);
  EXPECT_EQ(next.user.uuid, before.user.uuid);
  EXPECT_EQ(next.user.tag, before.user.tag);
  EXPECT_GE(next.user.money, before.user.money);
}

TEST_P(ReturningStartKill, TheNextStartLoadsWhatWasSaved) {
  ReturningKill(home_, kFirstStart, GetParam(), [this] { return StartAgainAndCheck(); });
}

TEST_P(ReturningDriveKillLong, TheNextStartLoadsWhatWasSaved) {
  ReturningKill(home_, kDrive, GetParam(), [this] { return StartAgainAndCheck(); });
}

INSTANTIATE_TEST_SUITE_P(Step, FirstStartKill, ::testing::Range(1, kFirstStartSteps + 1));
INSTANTIATE_TEST_SUITE_P(Step, ReturningStartKill, ::testing::Range(1, kReturningSteps + 1));
INSTANTIATE_TEST_SUITE_P(Step, ReturningDriveKillLong, ::testing::Range(1, kDriveSteps + 1));

}  // namespace
