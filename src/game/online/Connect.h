#pragma once
#include <functional>
#include <string>

#include "game/online/ServerRecords.h"

namespace game::online {

// The server calls of account linking: is this social account linked to this device's account
// (200), to another one that could be restored (201), or to none; and telling the server about
// the links a restored account keeps.
class Connect {
 public:
  using OnChecked = std::function<void(const ConnectCheckResponse&)>;

  // A 201 without the other account's whole record, its token and its links is a failure: there
  // would be nothing safe to switch to.
  void Check(int socialPlatformId, const std::string& socialUid, const std::string& uuid, OnChecked onSuccess,
             std::function<void()> onFailure) const;
  // The same question when only the server knows the social id (the web sign-in).
  void CheckTemp(int socialPlatformId, const std::string& uuid, OnChecked onSuccess,
                 std::function<void()> onFailure) const;
  // Not awaited; the answer is not read.
  void Merge(int socialPlatformId, const std::string& socialUid) const;

 private:
  void Send(const char* path, const ConnectCheckBody& body, OnChecked onSuccess, std::function<void()> onFailure) const;
};

}  // namespace game::online
