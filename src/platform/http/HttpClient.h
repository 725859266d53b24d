#pragma once
#include <functional>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace platform {

// The game's view of HTTP: fire a request, get exactly one completion later on the main thread.
// Game code holds this interface so tests can hand it a fake instead of the libcurl client.
class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  virtual ~HttpClient() = default;

  // Returns at once. `done` runs exactly once, on the main thread (through
  // engine::MainThreadQueue), never inside this call, whatever happens to the request.
  virtual void Send(HttpRequest request, Completion done) = 0;
  // Every request sent before this call that has not completed yet completes as Cancelled.
  virtual void CancelAll() = 0;
};

}  // namespace platform
