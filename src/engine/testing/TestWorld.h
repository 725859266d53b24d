#pragma once
#include <any>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace engine::testing {

// Boots the engine for one test the way the headless game runs: a fresh temporary home, a fixed
// time step, and input that goes through the same paths as a player's (keys through Input, taps
// through the UI's hit-testing). Only one may exist at a time.
class TestWorld {
 public:
  explicit TestWorld(float fixedDt = 1.0f / 60.0f);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  const std::string& home() const { return home_; }
  float dt() const { return dt_; }

  void RunFrames(int frames = 1);
  // Runs whole frames until at least `seconds` of real time have passed.
  void RunSeconds(float seconds);
  // Runs frames until the condition holds; false if it did not within `maxSeconds`.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds);

  // Loads a registered scene and runs frames until it is built; null if it failed.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single, std::any args = {});

  // Object path from a root, across loaded scenes ("Canvas/Menu/btnStart").
  GameObject* Find(std::string_view path) const;

  // A key press: down in the next frame, up in the frame after (runs both frames).
  void Key(KeyCode key);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);

  // Pointer input aimed at the centre of a UI object (plus an offset in canvas units). The UI
  // decides what is hit, so a covered button is not pressed. Each runs one frame. False when the
  // object does not exist or is not showing.
  bool Tap(std::string_view path);
  bool PointerDown(std::string_view path, glm::vec2 offset = {0, 0}, int pointerId = 0);
  bool Drag(std::string_view path, glm::vec2 delta, int pointerId = 0);
  bool EndDrag(std::string_view path, int pointerId = 0);

  // A new process on the same home: everything in memory is gone, files stay.
  void Restart();

 private:
  void Boot();
  std::string home_;
  float dt_;
  glm::vec2 dragPosition_{0.0f};
};

}  // namespace engine::testing
