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

namespace platform {

struct HttpClientOptions {
  // Limit for requests that set none of their own, so a silent server cannot hold one forever.
  std::chrono::milliseconds defaultTimeout{60000};
  // Trust only the certificates in this PEM file instead of the system store (a self-hosted
  // server, tests). Certificate and host name are verified either way.
  std::string caFile;
  std::string userAgent = "minibus";
};

// The real HTTP client: libcurl's multi interface driven by one worker thread that this object
// owns. Completions are posted to engine::MainThreadQueue; destroying the client cancels what is
// still in flight (those completions still arrive, as Cancelled) and joins the worker.
class CurlHttpClient final : public HttpClient {
 public:
  // Answers larger than this are refused; the game's answers are a few kilobytes.
  static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;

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
