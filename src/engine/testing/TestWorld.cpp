/*
 * Runs the process-wide engine inside a throwaway home directory and steps it by hand for a test.
 * Construction makes the directory and boots; the other calls queue input or start a load, then
 * advance the world frame by frame with the same fixed step. Restart boots again on the same
 * directory, and destruction removes it unless an environment variable asks to keep it.
 */
#include "engine/testing/TestWorld.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine::testing {
namespace {
bool alive = false;
}

TestWorld::TestWorld(float fixedDt) : dt_(fixedDt) {
  if (alive) throw std::logic_error("only one TestWorld at a time");
  alive = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "minibus-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary home");
  home_ = pattern;
  Boot();
}

void TestWorld::Boot() {
  Paths::SetHome(home_);
  PlayerPrefs::Reload();
  Application::Reset();
  Application::SetHeadless(true);
  World::Get().Reset();
}

TestWorld::~TestWorld() {
  // The world goes down before the save, so preferences changed during teardown are still written.
  World::Get().Reset();
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  Application::Reset();
  Paths::SetHome("");
  const char* keep = std::getenv("MINIBUS_KEEP_TEST_HOME");
  std::error_code ec;
  if (!keep || !*keep) std::filesystem::remove_all(home_, ec);
  alive = false;
}

void TestWorld::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) World::Get().RunFrame(dt_);
}

void TestWorld::RunSeconds(float seconds) {
  // The slack absorbs rounding in the clock: 0.9999995 s already counts as one second instead of
  // costing another frame.
  double target = Time::unscaledTimeAsDouble() + seconds - 1e-6;
  while (Time::unscaledTimeAsDouble() < target) World::Get().RunFrame(dt_);
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  double end = Time::unscaledTimeAsDouble() + maxSeconds;
  // Checked before the clock, so a condition that already holds runs no frame and the last frame's
  // result still counts.
  while (!condition()) {
    if (Time::unscaledTimeAsDouble() >= end) return false;
    World::Get().RunFrame(dt_);
  }
  return true;
}

Scene* TestWorld::LoadScene(const std::string& name, LoadSceneMode mode, std::any args) {
  auto op = SceneManager::LoadSceneAsync(name, mode, std::move(args));
  for (int i = 0; i < 10 && !op->isDone; ++i) RunFrames(1);
  return op->failed ? nullptr : op->scene;
}

GameObject* TestWorld::Find(std::string_view path) const { return GameObject::Find(path); }

void TestWorld::Key(KeyCode key) {
  Input::QueueKey(key, true);
  RunFrames(1);
  Input::QueueKey(key, false);
  RunFrames(1);
}

void TestWorld::KeyDown(KeyCode key) {
  Input::QueueKey(key, true);
  RunFrames(1);
}

void TestWorld::KeyUp(KeyCode key) {
  Input::QueueKey(key, false);
  RunFrames(1);
}

void TestWorld::Restart() {
  World::Get().Reset();
  PlayerPrefs::Save();
  Boot();
}

}  // namespace engine::testing
