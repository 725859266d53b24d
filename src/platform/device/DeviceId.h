#pragma once
#include <string>

namespace platform {

// The device's unique identifier as the game sees it. It keys the encrypted save, so it must stay
// the same for the life of the installation; it is a hash made for this game alone, so the
// machine's own id never leaves the machine.
class DeviceId {
 public:
  static constexpr const char* kUnavailable = "n/a";
  static constexpr const char* kMachineIdPath = "/etc/machine-id";

  // 64 lower-case hex digits (SHA-256 of "minibus:" and the machine id), or "n/a" when the id
  // file is missing, unreadable, empty or not yet initialized.
  static std::string Get(const std::string& machineIdPath = kMachineIdPath);
};

}  // namespace platform
