#pragma once
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One request to a server. The address is split into the configured base (scheme, host, optional
// port, no trailing "/") and the path with its query, because an empty base is how the game says
// "offline" and must fail without touching the network.
struct HttpRequest {
  enum class Method { Get, Post };

  Method method = Method::Get;
  std::string baseAddress;  // e.g. "https://api.example.com"; empty means offline
  std::string path;         // e.g. "/v3_22/ping?v=326"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string contentType;  // POST only; empty sends none
  std::string body;         // POST only; sent as is
  // Zero means the client's default limit (HttpClientOptions::defaultTimeout).
  std::chrono::milliseconds timeout{0};

  std::string Url() const { return baseAddress + path; }
};

}  // namespace platform
