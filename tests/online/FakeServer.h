#pragma once
// A scripted account server on 127.0.0.1 for the online tests: each test says how each path
// answers, and afterwards reads back exactly what the game sent.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace online_test {

struct Received {
  std::string method;
  std::string target;  // path with its query
  std::string body;
  std::multimap<std::string, std::string> headers;

  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

struct Reply {
  int status = 200;
  std::string body;
  // Holds the answer back this long (or until the server shuts down).
  std::chrono::milliseconds delay{0};
  // Sends the body one byte at a time, `delay` apart, instead of at once.
  bool trickle = false;
};

class FakeServer {
 public:
  using Script = std::function<Reply(const Received&)>;

  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  // Answers for a path (without the query). Unscripted paths answer 404.
  void On(const std::string& path, Reply reply);
  void On(const std::string& path, Script script);

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Received> Requests() const;
  std::vector<Received> RequestsTo(const std::string& path) const;
  int Count(const std::string& path) const { return static_cast<int>(RequestsTo(path).size()); }

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);
  bool Wait(std::chrono::milliseconds delay);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopping_changed_;
  bool stopping_ = false;
  std::map<std::string, Script> scripts_;
  std::vector<std::pair<std::string, Received>> received_;  // path without query, request
};

}  // namespace online_test
