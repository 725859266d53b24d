#pragma once

namespace engine {

// The game clock. deltaTime and time are scaled by timeScale (0 pauses the game: physics,
// delayed calls, routines that wait on game time and tweens); the unscaled values keep running.
// Inside FixedUpdate and physics callbacks deltaTime is the fixed step.
class Time {
 public:
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static long frameCount() { return frameCount_; }
  // A long hitch (a debugger stop, a slow load) is cut to this so physics does not explode.
  static float maximumDeltaTime() { return maximumDeltaTime_; }

 private:
  friend class World;
  static void Reset();
  static void BeginFrame(float unscaledDt);

  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline float fixedDeltaTime_ = 1.0f / 60.0f;
  static inline float timeScale_ = 1.0f;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline long frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
