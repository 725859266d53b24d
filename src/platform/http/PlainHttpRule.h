#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where plain http:// may go: only to a server on this machine (127.0.0.0/8, ::1, localhost),
// since anything else would carry the player's token and progress unencrypted across a network.
class PlainHttpRule {
 public:
  // Why `url` must not be requested, or nothing when it may: https:// always may, http:// only
  // to a loopback host. The text names the rule and the way out, never the address's query.
  static std::optional<std::string> Refusal(const std::string& url);
  // "localhost", a dotted IPv4 address in 127.0.0.0/8 or the IPv6 loopback (with or without
  // brackets); case-insensitive, a trailing dot of a name allowed.
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace platform
