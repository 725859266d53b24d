#pragma once
// A small working account server for end-to-end runs on 127.0.0.1: it registers installations,
// keeps each account's record as the last sync sent it, links social ids to accounts (and offers
// the account back to another device that signs in with the same id), pays a daily gift and a
// redeem code, delivers one inbox message with money, and runs the email-ID sign-in with a fixed
// code. Everything the game sent stays readable through server().
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "FakeServer.h"

namespace e2etest {

class AccountServer {
 public:
  static constexpr const char* kRedeemCode = "MINIBUS60";
  static constexpr float kRedeemMoney = 60000;
  static constexpr float kDailyMoney = 2500;
  static constexpr float kInboxMoney = 7000;
  static constexpr int kInboxMessageId = 41;
  static constexpr const char* kEmailCode = "K7Q2M";

  AccountServer();

  std::string Base() const { return server_.Base(); }
  online_test::FakeServer& server() { return server_; }

  // The record the server keeps for the account registered under `uuid` (null when none).
  nlohmann::json RecordOf(const std::string& uuid) const;
  // The email-ID user id the service gives `email`.
  static std::string EmailUid(const std::string& email) { return "orn-" + email; }

 private:
  struct Account {
    std::string uuid;
    std::string token;
    nlohmann::json gameData;
    std::map<int, std::string> links;  // platform id → social id
  };

  online_test::Reply Register(const online_test::Received& request);
  online_test::Reply Sync(const online_test::Received& request);
  online_test::Reply Check(const online_test::Received& request);
  Account* ByToken(const online_test::Received& request);

  mutable std::mutex mutex_;
  std::map<std::string, Account> accounts_;  // by uuid
  int nextId_ = 1000;
  online_test::FakeServer server_;
};

}  // namespace e2etest
