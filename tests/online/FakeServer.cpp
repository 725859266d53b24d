/*
 * Runs an HTTP server on its own thread and answers GET and POST from scripts stored by path.
 * Handle records the request, copies the script for its path, runs it without holding the lock,
 * and sends the reply at once, late or byte by byte. mutex_ guards the scripts, the recorded
 * requests and the stopping flag, which test and worker threads share. Delayed replies sleep in
 * Wait, which the destructor cuts short.
 */
#include "FakeServer.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace online_test {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string Received::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (SameName(key, name)) return value;
  return "";
}

bool Received::HasHeader(const std::string& name) const {
  for (const auto& entry : headers)
    if (SameName(entry.first, name)) return true;
  return false;
}

FakeServer::FakeServer() {
  server_.set_keep_alive_max_count(1);
  server_.set_keep_alive_timeout(1);
  // A held-back reply occupies its worker for the whole delay, so further workers are needed to
  // serve other requests meanwhile.
  server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); };
  server_.Get(".*", handler);
  server_.Post(".*", handler);
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
  {
    // The flag is set and announced before stop(), or the join could last until the running delays
    // are over.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopping_changed_.notify_all();
  server_.stop();
  thread_.join();
}

void FakeServer::On(const std::string& path, Reply reply) {
  On(path, [reply](const Received&) { return reply; });
}

void FakeServer::On(const std::string& path, Script script) {
  std::lock_guard lock(mutex_);
  scripts_[path] = std::move(script);
}

std::vector<Received> FakeServer::Requests() const {
  std::lock_guard lock(mutex_);
  std::vector<Received> out;
  for (const auto& entry : received_) out.push_back(entry.second);
  return out;
}

std::vector<Received> FakeServer::RequestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<Received> out;
  for (const auto& entry : received_)
    if (entry.first == path) out.push_back(entry.second);
  return out;
}

bool FakeServer::Wait(std::chrono::milliseconds delay) {
  std::unique_lock lock(mutex_);
  // wait_for gives true when the server is stopping, so the result is true only if the delay ran
  // its full length.
  return !stopping_changed_.wait_for(lock, delay, [this] { return stopping_; });
}

void FakeServer::Handle(const httplib::Request& request, httplib::Response& response) {
  Received received;
  received.method = request.method;
  received.target = request.target;
  received.body = request.body;
  for (const auto& header : request.headers) received.headers.insert(header);
  Script script;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the answer, so a test can see the request while its reply is still held
    // back.
    received_.emplace_back(request.path, received);
    auto it = scripts_.find(request.path);
    if (it != scripts_.end()) script = it->second;
  }
  if (!script) {
    response.status = 404;
    return;
  }
  Reply reply = script(received);
  response.status = reply.status;
  if (reply.trickle) {
    // Shared because the library calls the provider after Handle has returned and its locals are
    // gone.
    auto body = std::make_shared<std::string>(reply.body);
    auto delay = reply.delay;
    response.set_content_provider(body->size(), "application/json",
                                  [this, body, delay](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (!Wait(delay)) return false;
                                    sink.write(body->data() + offset, 1);
                                    return true;
                                  });
    return;
  }
  if (reply.delay.count() > 0 && !Wait(reply.delay)) return;
  if (!reply.body.empty()) response.set_content(reply.body, "application/json");
}

}  // namespace online_test
