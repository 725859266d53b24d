#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// Identifiers, default user names and tags, and the device clock as Unix time.
class Gen {
 public:
  static std::string UUID(bool dynamic) { return dynamic ? DynamicUUID() : StaticUUID(); }
  // The engine's device identifier, or a fresh random one when the device reports "n/a".
  static std::string StaticUUID();
  // A new random version 4 UUID, 36 characters, lower case.
  static std::string DynamicUUID();
  // `pre` and a random whole number from min up to, not including, max.
  static std::string Username(const std::string& pre, int min, int max);
  // Four random whole numbers, each from its lower bound up to, not including, its upper one,
  // written one after another.
  static std::string Tag(int r1, int rx1, int r2, int rx2, int r3, int rx3, int r4, int rx4);
  // Whole seconds since 1970-01-01 UTC by the device clock.
  static std::int32_t UnixTime();
  // Tests move the device clock; an empty function restores the real one.
  static void SetClock(std::function<std::int64_t()> secondsSinceEpoch);
};

}  // namespace game
