// The program run the way CI and a person run it: `minibus --screenshot` in a window (under
// xvfb-run on machines without a display) writes what the player sees, and the pictures are real
// pictures — colourful, with a day or night sky over the drive — drawn without OpenGL errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../render/Picture.h"
#include "ProgramRun.h"

namespace {

using apptest::ProgramRun;

// Runs minibus with `args` on a fresh home; the child's leak check is off because the GL driver
// and D-Bus leave allocations behind that only a suppression list inside the child could excuse,
// and our own code's leaks are caught by the headless tests.
// `audio` names SDL's sound driver: "dummy" plays nothing, "disk" writes what it plays to
// `soundFile` (32-bit float stereo).
ProgramRun Minibus(const std::string& home, const std::vector<std::string>& args, const std::string& audio = "dummy",
                   const std::string& soundFile = "") {
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=" + audio +
                    (soundFile.empty() ? "" : " SDL_DISKAUDIOFILE='" + soundFile + "'") + " '" MINIBUS_EXE "' --home '" +
                    home + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  return apptest::RunCommand(cmd);
}

// Sky colours: a bright, blue-leaning day sky; a dark night sky, blue rather than red.
bool DaySky(glm::vec3 c) { return c.b > 0.45f && c.b >= c.r + 0.05f && c.b + c.g + c.r > 1.2f; }
bool NightSky(glm::vec3 c) { return c.r + c.g + c.b < 0.75f && c.b >= c.r; }
// Where the sky shows in a drive: above the road ahead, between the buildings and under the HUD's
// top row.
constexpr float kSkyX0 = 0.4f, kSkyY0 = 0.1f, kSkyX1 = 0.6f, kSkyY1 = 0.3f;

std::string Describe(const Picture& p) {
  glm::vec3 m = p.Mean(kSkyX0, kSkyY0, kSkyX1, kSkyY1);
  return "sky band mean " + std::to_string(m.r) + ", " + std::to_string(m.g) + ", " + std::to_string(m.b);
}

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.ok());
    dir_ = temp_.path().string();
  }

  // Takes a screenshot of `scene` after a few seconds; skips while the program has no such scene
  // yet (the lobby and the drive arrive in their own time) or no display can be opened.
  Picture Shoot(const std::string& name, std::vector<std::string> args, const std::string& soundFile = "") {
    if (!std::getenv("DISPLAY")) {
      skipped_ = "no display (run under xvfb-run)";
      return {};
    }
    std::string file = dir_ + "/" + name + ".png";
    // A small window keeps the software rasterizer quick; the layout is the same at any size.
    args.insert(args.end(), {"--screenshot", file, "--width", "640", "--height", "360"});
    ProgramRun run = Minibus(dir_ + "/home-" + name, args, soundFile.empty() ? "dummy" : "disk", soundFile);
    if (run.output.find("no scene named") != std::string::npos) {
      skipped_ = "minibus has no scene " + args[1] + " yet";
      return {};
    }
    if (run.output.find("cannot open a window") != std::string::npos ||
        run.output.find("no display was found") != std::string::npos) {
      skipped_ = "no window: " + run.output;
      return {};
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("GL error"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screenshot written"), std::string::npos) << run.output;
    if (const char* keep = std::getenv("MINIBUS_TEST_SHOTS"))
      std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    Picture p;
    EXPECT_TRUE(Picture::Load(file, &p)) << file;
    return p;
  }

  apptest::TempDir temp_{"minibus-shot"};
  std::string dir_;
  std::string skipped_;
};

}  // namespace

TEST_F(Screenshot, UnwritableFileIsRefusedWithAReasonBeforeAnythingRuns) {
  struct Case {
    std::string file;
    const char* reason;
  };
  std::filesystem::create_directories(dir_ + "/folder");
  for (const Case& c : {Case{dir_ + "/missing/shot.png", "does not exist"}, Case{dir_ + "/folder", "is a folder"}}) {
    ProgramRun run = Minibus(dir_ + "/home", {"--scene", "Boot", "--screenshot", c.file});
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/folder"));
}

TEST_F(Screenshot, HeadlessRunRefusesToPromiseAPicture) {
  ProgramRun run = Minibus(dir_ + "/home", {"--headless", "--frames", "1", "--screenshot", dir_ + "/shot.png"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--screenshot needs a window"), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/shot.png"));
}

TEST_F(Screenshot, LobbyIsDrawn) {
  Picture p = Shoot("lobby", {"--scene", "Lobby", "--after-seconds", "2"});
  if (!skipped_.empty()) GTEST_SKIP() << skipped_;
  EXPECT_EQ(p.w, 640);
  EXPECT_EQ(p.h, 360);
  EXPECT_GT(p.Variance(), 0.004f);
}

// The drive is also heard: the bus's engine (and whatever else plays) reaches the sound device.
TEST_F(Screenshot, DayDriveHasABlueSkyAndIsHeard) {
  std::string sound = dir_ + "/sound.raw";
  Picture p = Shoot("day-drive", {"--scene", "Gameplay", "--route", "1", "--autopilot", "--after-seconds", "3"}, sound);
  if (!skipped_.empty()) GTEST_SKIP() << skipped_;
  std::ifstream in(sound, std::ios::binary);
  std::vector<float> samples;
  for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  ASSERT_GT(samples.size(), 44100u) << "under half a second of sound";
  double energy = 0;
  for (float v : samples) energy += static_cast<double>(v) * v;
  EXPECT_GT(std::sqrt(energy / samples.size()), 0.005) << "the drive was silent";
  EXPECT_GT(p.Variance(), 0.004f);
  EXPECT_GT(p.Share(kSkyX0, kSkyY0, kSkyX1, kSkyY1, DaySky), 0.3f) << Describe(p);
  EXPECT_LT(p.Share(kSkyX0, kSkyY0, kSkyX1, kSkyY1, NightSky), 0.3f) << Describe(p);
}

TEST_F(Screenshot, NightDriveHasADarkSky) {
  Picture p = Shoot("night-drive", {"--scene", "Gameplay", "--route", "5", "--autopilot", "--after-seconds", "3"});
  if (!skipped_.empty()) GTEST_SKIP() << skipped_;
  EXPECT_GT(p.Variance(), 0.002f);
  EXPECT_GT(p.Share(kSkyX0, kSkyY0, kSkyX1, kSkyY1, NightSky), 0.3f) << Describe(p);
  EXPECT_LT(p.Share(kSkyX0, kSkyY0, kSkyX1, kSkyY1, DaySky), 0.05f) << Describe(p);
}
