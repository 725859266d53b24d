/*
 * Supplies ids, random names and tags, and the current time. Random values come from the
 * platform's SecureRandom, and time from one replaceable clock shared by the whole process, which
 * UnixTime consults on each call.
 */
#include "game/data/Gen.h"

#include <chrono>

#include "engine/Application.h"
#include "platform/crypto/SecureRandom.h"

namespace game {
namespace {

std::function<std::int64_t()>& Clock() {
  static std::function<std::int64_t()> clock;
  return clock;
}

}  // namespace

std::string Gen::StaticUUID() {
  std::string id = engine::Application::deviceUniqueIdentifier();
  // Without a usable device id each call returns a new random UUID, so a caller that needs a
  // stable one must keep the first result.
  if (id.empty() || id == "n/a") return DynamicUUID();
  return id;
}

std::string Gen::DynamicUUID() { return platform::SecureRandom::UuidV4(); }

std::string Gen::Username(const std::string& pre, int min, int max) {
  return pre + std::to_string(platform::SecureRandom::Range(min, max));
}

// The parts are joined without padding or separators: 7, 12, 3 and 40 give "712340".
std::string Gen::Tag(int r1, int rx1, int r2, int rx2, int r3, int rx3, int r4, int rx4) {
  using platform::SecureRandom;
  return std::to_string(SecureRandom::Range(r1, rx1)) + std::to_string(SecureRandom::Range(r2, rx2)) +
         std::to_string(SecureRandom::Range(r3, rx3)) + std::to_string(SecureRandom::Range(r4, rx4));
}

std::int32_t Gen::UnixTime() {
  std::int64_t seconds = Clock() ? Clock()()
                                 : std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
  return static_cast<std::int32_t>(seconds);
}

// Passing an empty function brings back the system clock.
void Gen::SetClock(std::function<std::int64_t()> secondsSinceEpoch) { Clock() = std::move(secondsSinceEpoch); }

}  // namespace game
