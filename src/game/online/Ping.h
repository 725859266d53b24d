#pragma once
#include <functional>
#include <string>

namespace game::online {

// The start-up ping: tells whether the account server answers, and brings the server's clock
// and the settings it pushes (prices, intervals, links) into the preferences.
class Ping {
 public:
  explicit Ping(int versionCode) : versionCode_(versionCode) {}

  // Stores the members of a 200 answer, then runs `onSuccess`; `onFailure` gets the reason.
  void Get(std::function<void()> onSuccess, std::function<void(const std::string&)> onFailure) const;

 private:
  int versionCode_;
};

}  // namespace game::online
