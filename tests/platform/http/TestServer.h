#pragma once
// Local servers for the HTTP client tests: a scripted cpp-httplib server and a raw socket server
// that breaks connections on purpose. Both listen on 127.0.0.1 on a free port.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testing_http {

// Runs a cpp-httplib server on its own thread. Handlers that must hold a connection open wait on
// WaitForRelease, so tearing a test down never sits out a long sleep.
class TestServer {
 public:
  explicit TestServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(1);
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
  }
  ~TestServer() {
    Release();
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }

  httplib::Server& server() { return *server_; }

  // Call after registering the handlers.
  void Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int port() const { return port_; }
  std::string Base(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_);
  }

  // True when released before `limit` passed.
  bool WaitForRelease(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return released_changed_.wait_for(lock, limit, [this] { return released_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    released_changed_.notify_all();
  }
  bool released() {
    std::lock_guard lock(mutex_);
    return released_;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_changed_;
  bool released_ = false;
};

// Accepts one connection, reads the request head, writes `reply` and then resets the connection
// (RST, not a clean close), the way a crashing proxy or server does.
class ResettingServer {
 public:
  explicit ResettingServer(std::string reply);
  ~ResettingServer();
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Serve();
  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace testing_http
