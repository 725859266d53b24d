#include "platform/http/PlainHttpRule.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The host of "scheme://[user@]host[:port][/...]", brackets of an IPv6 literal kept.
std::string_view HostOf(std::string_view url) {
  size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    return close == std::string_view::npos ? std::string_view{} : rest.substr(0, close + 1);
  }
  return rest.substr(0, rest.find(':'));
}

}  // namespace

bool PlainHttpRule::IsLoopbackHost(std::string_view host) {
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);
  // The length test turns the prefix match into a full match; "localhost.example.com" does not
  // pass.
  if (host.size() == 9 && StartsWithNoCase(host, "localhost")) return true;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty() || host.size() > 45) return false;
  const std::string text(host);
  std::array<unsigned char, 16> address{};
  if (inet_pton(AF_INET, text.c_str(), address.data()) == 1) return address[0] == 127;
  if (inet_pton(AF_INET6, text.c_str(), address.data()) == 1) {
    static constexpr std::array<unsigned char, 16> kLoopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return address == kLoopback;
  }
  return false;
}

std::optional<std::string> PlainHttpRule::Refusal(const std::string& url) {
  // Only plain http is judged here; text with another scheme gets no refusal.
  if (!StartsWithNoCase(url, "http://")) return std::nullopt;
  if (IsLoopbackHost(HostOf(url))) return std::nullopt;
  return "plain http:// is only allowed for a server on this machine (127.0.0.1, ::1, localhost); use https://";
}

}  // namespace platform
