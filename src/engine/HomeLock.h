#pragma once
#include <string>

namespace engine {

// An exclusive hold on one player's home, so two copies of the game never write the same save
// and prefs over each other (each would lose the other's earnings). The hold is an advisory lock
// on a file in the data folder; it goes with the process, so a killed copy never leaves a stale
// lock behind.
class HomeLock {
 public:
  enum class Result { Held, InUse, Unavailable };
  static constexpr const char* kFileName = "minibus.lock";

  HomeLock() = default;
  ~HomeLock() { Release(); }
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;

  // Takes the lock in `folder` without waiting. InUse when another holder has it; Unavailable
  // (with the reason in *error) when the lock file cannot be opened at all, as on a read-only
  // folder, where nothing could be written anyway. Nothing in the folder is changed but the
  // creation of an empty lock file.
  Result Acquire(const std::string& folder, std::string* error = nullptr);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
