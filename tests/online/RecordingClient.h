#pragma once
// Passes every request on to the real client and keeps a copy, so tests can read the parts the
// server does not see: the time limit and the configured base address.
#include <memory>
#include <vector>

#include "platform/http/HttpClient.h"

namespace online_test {

class RecordingClient final : public platform::HttpClient {
 public:
  explicit RecordingClient(std::shared_ptr<platform::HttpClient> inner) : inner_(std::move(inner)) {}
  void Send(platform::HttpRequest request, Completion done) override {
    sent.push_back(request);
    inner_->Send(std::move(request), std::move(done));
  }
  void CancelAll() override { inner_->CancelAll(); }

  std::vector<platform::HttpRequest> sent;

 private:
  std::shared_ptr<platform::HttpClient> inner_;
};

}  // namespace online_test
