#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpClientOptions.h"

struct emscripten_fetch_t;

namespace platform {

// The HTTP client of the browser build, over emscripten_fetch (the page's XMLHttpRequest). It
// keeps the libcurl client's contract: the same body size cap and default time limit, the same
// failure kinds as far as a browser can tell them apart, and every completion exactly once
// through engine::MainThreadQueue. The browser runs everything on one thread, so there is no lock.
class FetchHttpClient final : public HttpClient {
 public:
  static constexpr std::size_t kMaxBodyBytes = kMaxResponseBodyBytes;

  explicit FetchHttpClient(HttpClientOptions options = {});
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void Send(HttpRequest request, Completion done) override;
  void CancelAll() override;

  // Requests started and not yet completed.
  std::size_t InFlight() const { return active_.size(); }

 private:
  struct Transfer;

  // The browser's callbacks carry this client and the request's id; a request that already
  // completed (cancelled, timed out, too large) is simply no longer in `active_`.
  struct CallbackTag {
    FetchHttpClient* client;
    std::uint64_t id;
  };

  static void OnSuccess(emscripten_fetch_t* fetch);
  static void OnError(emscripten_fetch_t* fetch);
  static void OnProgress(emscripten_fetch_t* fetch);
  static void OnReadyStateChange(emscripten_fetch_t* fetch);
  static void OnTimeLimit(void* tag);

  Transfer* Find(std::uint64_t id);
  // Stops the browser's request if it still runs, and delivers `response` as its one completion.
  void Finish(std::uint64_t id, HttpResponse response);

  HttpClientOptions options_;
  std::uint64_t nextId_ = 1;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> active_;
};

}  // namespace platform
