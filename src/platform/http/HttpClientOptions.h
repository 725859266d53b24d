#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

// Answers larger than this are refused by every client; the game's answers are a few kilobytes.
inline constexpr std::size_t kMaxResponseBodyBytes = 1024 * 1024;

struct HttpClientOptions {
  // Limit for requests that set none of their own, so a silent server cannot hold one forever.
  std::chrono::milliseconds defaultTimeout{60000};
  // Trust only the certificates in this PEM file instead of the system store (a self-hosted
  // server, tests). Certificate and host name are verified either way. The browser client
  // cannot choose: the browser's own store decides.
  std::string caFile;
  // The browser sends its own User-Agent and ignores this.
  std::string userAgent = "minibus";
};

}  // namespace platform
