#pragma once
#include <cmath>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Preconditions at the top of public calls that take outside values (null or destroyed objects,
// NaN transforms, bad layers, negative sizes, out-of-range indices).
//
//   MINIBUS_CHECK(cond, message[, value])  refuses the call: logs "<function>: <message> (<cond>)"
//                                          as an error and returns (value, if the call returns one).
//   MINIBUS_EXPECTS(cond, message)         for calls that cannot refuse and would corrupt state or
//                                          touch freed memory if they went on: logs the same line
//                                          and aborts, in every build.
//
// Refusing is the rule: a wrong value from content or a script must not end a player's drive.
class Check {
 public:
  static void Refused(const char* condition, std::string_view message, const char* function);
  [[noreturn]] static void Abort(const char* condition, std::string_view message, const char* function,
                                 const char* file, int line);

  static bool Finite(float v) { return std::isfinite(v); }
  static bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
  static bool Finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
  }
};

}  // namespace engine

// An empty third argument leaves "return ;", which is what a void call needs.
#define MINIBUS_CHECK(cond, message, ...)                   \
  do {                                                      \
    if (!(cond)) [[unlikely]] {                             \
      ::engine::Check::Refused(#cond, (message), __func__); \
      return __VA_ARGS__;                                   \
    }                                                       \
  } while (0)

#define MINIBUS_EXPECTS(cond, message)                                        \
  do {                                                                        \
    if (!(cond)) [[unlikely]]                                                 \
      ::engine::Check::Abort(#cond, (message), __func__, __FILE__, __LINE__); \
  } while (0)
