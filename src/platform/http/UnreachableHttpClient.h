#pragma once
#include "platform/http/HttpClient.h"

namespace platform {

// A client for a build with no way to the network yet: every request fails at once (on the main
// thread, as the interface promises) with a Connect error, so the game goes on offline.
class UnreachableHttpClient : public HttpClient {
 public:
  void Send(HttpRequest request, Completion done) override;
  void CancelAll() override {}
};

}  // namespace platform
