/*
 * Answers the game's account requests over HTTP from an in-memory map of accounts. The constructor
 * binds each path to a fixed reply or to a handler. Register creates the token that Sync and Check
 * later expect as a Bearer header, so a client must register first. Handlers and RecordOf share
 * the accounts under one mutex. Outcomes travel in the body's "result" field, mostly under HTTP
 * status 200.
 */
#include "AccountServer.h"

namespace e2etest {
namespace {

using online_test::Received;
using online_test::Reply;
using nlohmann::json;

Reply Json(const json& body) { return Reply{200, body.dump()}; }

json Money(float amount) { return json{{"id", 0}, {"type", "money"}, {"floatVal", amount}, {"intVal", 0}}; }

// Looks for the prefix at position 0 only: "Bearer tok-1000" gives "tok-1000". Any other header
// gives "", which matches no account because Register always stores a non-empty token.
std::string Bearer(const Received& request) {
  const std::string header = request.Header("Authorization");
  return header.rfind("Bearer ", 0) == 0 ? header.substr(7) : "";
}

}  // namespace

// Handlers reach the accounts and mutex through `this`. server_ is declared after both, so it is
// built last and destroyed first.
AccountServer::AccountServer() {
  server_.On("/v3_22/ping", Reply{200, R"({"Game.GI":"gift|10800"})"});
  server_.On("/v3_22/account/register", [this](const Received& r) { return Register(r); });
  server_.On("/v3_22/account/sync", [this](const Received& r) { return Sync(r); });
  server_.On("/v3_22/account/update/username", Reply{200, R"({"result":200})"});
  server_.On("/v3_22/account/connect/check", [this](const Received& r) { return Check(r); });
  server_.On("/v3_22/account/connect/merge", Reply{200, R"({"result":200})"});
  server_.On("/v3_22/account/gift/daily", Json({{"result", 200}, {"items", json::array({Money(kDailyMoney)})}}));
  server_.On("/v3_22/account/gift/redeem", [](const Received& r) {
    // With exceptions off, malformed JSON becomes a discarded value that fails is_object() and
    // gets the same empty 201 as a wrong code.
    json body = json::parse(r.body, nullptr, false);
    if (body.is_object() && body.value("code", "") == kRedeemCode)
      return Json({{"result", 200}, {"items", json::array({Money(kRedeemMoney)})}});
    return Json({{"result", 201}, {"items", json::array()}});
  });
  json message{{"id", kInboxMessageId}, {"ids", ""},     {"type", "gift"},      {"date", 0},
               {"from", "Minibus"},    {"title", "Hadiah"}, {"message", "Terima kasih sudah bermain."},
               {"items", json::array({Money(kInboxMoney)})},  {"hasItem", true}};
  server_.On("/v3_22/account/inbox", Json({{"result", 200}, {"inboxes", json::array({message})}}));
  server_.On("/api/ornid/v2/connect/login", Reply{200, R"({"result":1})"});
  server_.On("/api/ornid/v2/connect/confirm", [](const Received& r) {
    json body = json::parse(r.body, nullptr, false);
    if (!body.is_object() || body.value("code", "") != kEmailCode) return Json({{"result", 400}});
    return Json({{"result", 200}, {"uid", EmailUid(body.value("email", ""))}});
  });
}

nlohmann::json AccountServer::RecordOf(const std::string& uuid) const {
  std::lock_guard lock(mutex_);
  auto it = accounts_.find(uuid);
  return it == accounts_.end() ? json() : it->second.gameData;
}

// Takes no lock itself: the caller must already hold mutex_, which is not recursive, and keep it
// while using the returned pointer.
AccountServer::Account* AccountServer::ByToken(const Received& request) {
  const std::string token = Bearer(request);
  for (auto& [uuid, account] : accounts_)
    if (account.token == token) return &account;
  return nullptr;
}

Reply AccountServer::Register(const Received& request) {
  json body = json::parse(request.body, nullptr, false);
  if (!body.is_object() || !body.contains("gameData")) return Reply{400, ""};
  std::lock_guard lock(mutex_);
  json record = body["gameData"];
  const std::string uuid = record["user"].value("uuid", "");
  if (uuid.empty() || uuid == "NEW") return Json({{"result", 400}});
  // Registering a known uuid reuses its entry: links survive, but the new token replaces the old
  // one, which then stops matching.
  Account& account = accounts_[uuid];
  account.uuid = uuid;
  // Token and id share one number, so the increment waits for the next line: the first account
  // gets "tok-1000" and id 1000, the second 1001.
  account.token = "tok-" + std::to_string(nextId_);
  record["user"]["id"] = nextId_++;
  account.gameData = record;
  // 201: a known device goes straight on to the lobby.
  return Json({{"result", 201}, {"token", account.token}, {"gameData", record}});
}

Reply AccountServer::Sync(const Received& request) {
  json body = json::parse(request.body, nullptr, false);
  std::lock_guard lock(mutex_);
  Account* account = ByToken(request);
  if (!account || !body.is_object()) return Json({{"result", 401}});
  account->gameData = body["gameData"];
  return Json({{"result", 200}});
}

Reply AccountServer::Check(const Received& request) {
  json body = json::parse(request.body, nullptr, false);
  std::lock_guard lock(mutex_);
  Account* caller = ByToken(request);
  if (!caller || !body.is_object()) return Json({{"result", 401}});
  const int platform = body.value("socialPlatformId", 0);
  const std::string uid = body.value("socialUid", "");
  // Searches every account for this platform and id before linking. If A holds {2: "x"} and B
  // sends the same pair, B receives A's token and record with result 201, and neither account
  // changes.
  for (auto& [uuid, account] : accounts_) {
    auto link = account.links.find(platform);
    if (link == account.links.end() || link->second != uid) continue;
    if (&account == caller) return Json({{"result", 200}, {"platform_uid", uid}});
    auto linked = [&](int p) {
      auto l = account.links.find(p);
      return l == account.links.end() ? std::string("-") : l->second;
    };
    return Json({{"result", 201},
                 {"platform_uid", uid},
                 {"token", account.token},
                 {"gameData", account.gameData},
                 {"linkInfo", {{"ggl", linked(2)}, {"orn", linked(3)}, {"apl", linked(4)}}}});
  }
  // Reached only when no account holds the pair; it replaces any id the caller had on this
  // platform.
  caller->links[platform] = uid;
  return Json({{"result", 200}, {"platform_uid", uid}});
}

}  // namespace e2etest
