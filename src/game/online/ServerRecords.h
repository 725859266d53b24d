/*
 * Plain records for the JSON exchanged with the servers. Each has a static Members that hands
 * every field's key and a reference to a visitor, and because Self is deduced, one listing works
 * for a const record being written and a mutable one being filled. ServerRequest::ReadAnswer
 * starts from a default record, so the initial values here decide what an incomplete answer looks
 * like.
 */
#pragma once
#include <string>
#include <vector>

#include "game/data/save/GameData.h"
#include "game/data/save/InboxItemData.h"

// The bodies the game sends to its servers and the answers it reads, member for member in the
// order the servers expect. Answers keep a member's initial value when the server leaves it out.
namespace game::online {

// Has no uuid beside the record, unlike SyncBody; the identifier travels only inside gameData.
struct RegisterBody {
  int version = 0;
  int platformId = 0;
  GameData gameData;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    // The quoted name is the JSON key: renaming the field alone changes nothing on the wire,
    // changing the text does.
    v("version", s.version);
    v("platformId", s.platformId);
    v("gameData", s.gameData);
  }
};

struct RegisterResponse {
  int result = 0;
  std::string token;
  GameData gameData;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
    v("token", s.token);
    v("gameData", s.gameData);
  }
};

// Sync::Send fills this by position, so the field order matters to it; version and platformId are
// both int, and swapping them would still compile.
struct SyncBody {
  std::string uuid;
  int version = 0;
  int platformId = 0;
  GameData gameData;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("uuid", s.uuid);
    v("version", s.version);
    v("platformId", s.platformId);
    v("gameData", s.gameData);
  }
};

// Sync reads 200 as "record kept" and any other result as a replacement to be checked. An answer
// without a result stays at 0 and so goes through that check instead of passing as kept.
struct SyncResponse {
  int result = 0;
  std::string token;
  GameData gameData;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
    v("token", s.token);
    v("gameData", s.gameData);
  }
};

// platformId comes before version here, the reverse of SyncBody. Filling it by position in
// SyncBody's order would put 326 into platformId and 1 into version without a compile error.
struct MigratePostBody {
  int platformId = 0;
  int version = 0;
  std::string uuid;
  GameData gameData;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("platformId", s.platformId);
    v("version", s.version);
    v("uuid", s.uuid);
    v("gameData", s.gameData);
  }
};

// Carries no game record, and its uid is a number while the one in ConfirmResponse is a text.
struct MigrateResponse {
  int result = 0;
  std::string token;
  int uid = 0;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
    v("token", s.token);
    v("uid", s.uid);
  }
};

struct ConnectCheckBody {
  int socialPlatformId = 0;
  std::string socialUid;
  std::string uuid;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("socialPlatformId", s.socialPlatformId);
    v("socialUid", s.socialUid);
    v("uuid", s.uuid);
  }
};

// The links another account holds: its user id on Google, email ID and Apple, "-" where none.
struct LinkInfo {
  // A text missing from the answer stays empty, which differs from the "-" of an account without
  // that link.
  std::string ggl;
  std::string orn;
  std::string apl;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("ggl", s.ggl);
    v("orn", s.orn);
    v("apl", s.apl);
  }
};

struct ConnectCheckResponse {
  int result = 0;
  std::string platform_uid;
  std::string token;
  GameData gameData;
  LinkInfo linkInfo;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
    v("platform_uid", s.platform_uid);
    v("token", s.token);
    v("gameData", s.gameData);
    v("linkInfo", s.linkInfo);
  }
};

struct ConnectMergeBody {
  int socialPlatformId = 0;
  std::string socialUid;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("socialPlatformId", s.socialPlatformId);
    v("socialUid", s.socialUid);
  }
};

struct LoginBody {
  std::string email;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("email", s.email);
  }
};

struct LoginResponse {
  int result = 0;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
  }
};

// Sends the email again next to the code, since LoginResponse returns nothing but a result.
struct ConfirmBody {
  int version = 0;
  std::string email;
  std::string code;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("version", s.version);
    v("email", s.email);
    v("code", s.code);
  }
};

struct ConfirmResponse {
  int result = 0;
  std::string uid;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
    v("uid", s.uid);
  }
};

// A missing list stays empty and looks the same as an inbox without messages.
struct InboxResponse {
  int result = 0;
  std::vector<InboxItemData> inboxes;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
    v("inboxes", s.inboxes);
  }
};

}  // namespace game::online
