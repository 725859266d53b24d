#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpClientOptions.h"

namespace platform {

// The real HTTP client: libcurl's multi interface driven by one worker thread that this object
// owns. Completions are posted to engine::MainThreadQueue; destroying the client cancels what is
// still in flight (those completions still arrive, as Cancelled) and joins the worker.
class CurlHttpClient final : public HttpClient {
 public:
  static constexpr std::size_t kMaxBodyBytes = kMaxResponseBodyBytes;

  explicit CurlHttpClient(HttpClientOptions options = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Send(HttpRequest request, Completion done) override;
  void CancelAll() override;

 private:
  struct Pending;
  struct Transfer;

  void Run();
  void StartTransfer(Pending pending);
  void FinishTransfer(Transfer* transfer, int curlCode);
  void CancelTransfer(Transfer* transfer);

  HttpClientOptions options_;
  void* multi_ = nullptr;  // CURLM*, kept opaque so users do not need curl headers

  std::mutex mutex_;
  std::vector<Pending> queued_;
  std::uint64_t nextId_ = 1;
  std::uint64_t cancelBelow_ = 0;  // requests with a smaller id are to be cancelled
  bool stopping_ = false;

  std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
  std::thread worker_;
};

}  // namespace platform
