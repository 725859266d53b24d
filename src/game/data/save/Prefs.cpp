/*
 * Reads and writes small named values in PlayerPrefs, with the access token going to the
 * credential store instead. The installation's own entries are held as plain values with fixed
 * defaults. Values pushed by the server are stored raw by SetCustomPref and picked apart only on
 * reading, when GetString and GetInt pass them through SecondField and WholeNumber. The two groups
 * share one key space, so IsOwnEntry stands between a pushed key and the installation's entries.
 */
#include "game/data/save/Prefs.h"

#include <charconv>
#include <limits>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "game/data/Gen.h"
#include "platform/credentials/CredentialStore.h"

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr const char* kUUID = "96be3";
constexpr const char* kAccessToken = "e7de6";
constexpr const char* kCurrentCarID = "861f7";
constexpr const char* kLastOnline = "db4bd";
constexpr const char* kDiffTime = "c32fe";
constexpr const char* kVersionCode = "b6bde";
constexpr const char* kNeeGoogleCheck = "ngc";
constexpr const char* kNeedServerCopy = "nsc";
constexpr const char* kLastDailyClaim = "2fda8";
constexpr const char* kLastC1Claim = "84aa4";
constexpr const char* kLastC2Claim = "6bce7";

// Opened afresh on each call from the current config path, so no store object is kept between
// calls.
platform::CredentialStore Credentials() { return platform::CredentialStore(engine::Paths::ConfigPath()); }

// An entry constant added above must be listed here too, or a pushed pair with the same key would
// overwrite it.
bool IsOwnEntry(const std::string& key) {
  for (const char* k : {kUUID, kAccessToken, kCurrentCarID, kLastOnline, kDiffTime, kVersionCode, kNeeGoogleCheck,
                        kNeedServerCopy, kLastDailyClaim, kLastC1Claim, kLastC2Claim})
    if (key == k) return true;
  // Matches the prefix at position 0 only, so the link keys of all platforms are covered, such as
  // "34d0d.2" for platform 2.
  return key.rfind("34d0d.", 0) == 0;
}

}  // namespace

std::string Prefs::UUID() { return PlayerPrefs::GetString(kUUID, kNoUUID); }
bool Prefs::HasUUID() { return PlayerPrefs::HasKey(kUUID); }
void Prefs::SetUUID(const std::string& value) { PlayerPrefs::SetString(kUUID, value); }

std::string Prefs::AccessToken() { return Credentials().Get(kAccessToken).value_or("NOTSET"); }
void Prefs::SetAccessToken(const std::string& value) {
  auto store = Credentials();
  // "NOTSET" is what the getter returns for a missing token, so writing it back removes the entry
  // instead of storing the word as a credential.
  if (value == "NOTSET") store.Remove(kAccessToken);
  else store.Set(kAccessToken, value);
}

int Prefs::CurrentCarID() { return PlayerPrefs::GetInt(kCurrentCarID, 1); }
void Prefs::SetCurrentCarID(int value) { PlayerPrefs::SetInt(kCurrentCarID, value); }
int Prefs::LastOnline() { return PlayerPrefs::GetInt(kLastOnline, 0); }
void Prefs::SetLastOnline(int value) { PlayerPrefs::SetInt(kLastOnline, value); }
int Prefs::DiffTime() { return PlayerPrefs::GetInt(kDiffTime, 0); }
int Prefs::VersionCode() { return PlayerPrefs::GetInt(kVersionCode, 0); }
void Prefs::SetVersionCode(int value) { PlayerPrefs::SetInt(kVersionCode, value); }
bool Prefs::NeeGoogleCheck() { return PlayerPrefs::GetInt(kNeeGoogleCheck, 0) == 1; }
void Prefs::SetNeeGoogleCheck(bool value) { PlayerPrefs::SetInt(kNeeGoogleCheck, value ? 1 : 0); }
bool Prefs::NeedServerCopy() { return PlayerPrefs::GetInt(kNeedServerCopy, 0) == 1; }
void Prefs::SetNeedServerCopy(bool value) {
  // Clearing deletes the key; an absent key reads as 0, so the getter then gives false.
  if (value) PlayerPrefs::SetInt(kNeedServerCopy, 1);
  else PlayerPrefs::DeleteKey(kNeedServerCopy);
}
int Prefs::LastDailyClaim() { return PlayerPrefs::GetInt(kLastDailyClaim, 0); }
void Prefs::SetLastDailyClaim(int value) { PlayerPrefs::SetInt(kLastDailyClaim, value); }
int Prefs::LastC1Claim() { return PlayerPrefs::GetInt(kLastC1Claim, 0); }
void Prefs::SetLastC1Claim(int value) { PlayerPrefs::SetInt(kLastC1Claim, value); }
int Prefs::LastC2Claim() { return PlayerPrefs::GetInt(kLastC2Claim, 0); }
void Prefs::SetLastC2Claim(int value) { PlayerPrefs::SetInt(kLastC2Claim, value); }

// Setting a uid of "-" therefore unlinks the platform, as it reads the same as an absent entry.
bool Prefs::IsConnected(int platformId) { return ConnectUid(platformId) != "-"; }
void Prefs::SetConnected(int platformId, const std::string& uid) { PlayerPrefs::SetString(LinkKey(platformId), uid); }
std::string Prefs::ConnectUid(int platformId) { return PlayerPrefs::GetString(LinkKey(platformId), "-"); }

// "a|b|c" and "a|b" both give "b", while "a|" gives an empty string, which is a found field and
// not null. Only text without any bar gives null.
std::optional<std::string> Prefs::SecondField(const std::string& text) {
  size_t first = text.find('|');
  if (first == std::string::npos) return std::nullopt;
  size_t second = text.find('|', first + 1);
  return text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::optional<int> Prefs::WholeNumber(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  // One past the last non-blank character: for " 42 " begin is 1 and end is 3, leaving "42".
  size_t end = text.find_last_not_of(" \t\r\n") + 1;
  const char* p = text.data() + begin;
  const char* last = text.data() + end;
  if (*p == '+') ++p;  // from_chars takes "-" but not "+"
  int value = 0;
  auto [ptr, ec] = std::from_chars(p, last, value);
  // Refuses overflow, trailing characters as in "12x", and a lone "+", which leaves nothing to
  // parse.
  if (ec != std::errc() || ptr != last || p == last) return std::nullopt;
  return value;
}

std::string Prefs::GetString(const std::string& key, const std::string& defVal) {
  // "-" serves as the default here, so an absent entry and a stored "-" take the same path to
  // defVal.
  std::string stored = PlayerPrefs::GetString(key, "-");
  if (stored == "-") return defVal;
  return SecondField(stored).value_or(defVal);
}

int Prefs::GetInt(const std::string& key, int defVal) {
  std::string stored = PlayerPrefs::GetString(key, "-");
  if (stored == "-") return defVal;
  auto field = SecondField(stored);
  if (!field) return defVal;
  return WholeNumber(*field).value_or(defVal);
}

bool Prefs::SetCustomPref(const std::string& key, const std::string& val) {
  // Handled before the own-entry check because it writes kDiffTime, a key that check refuses when
  // it is pushed directly.
  if (key == "ServerTime") {
    auto serverTime = WholeNumber(val);
    if (!serverTime) return false;
    // Subtracted in 64 bits so that the range test below sees the true difference. A server time
    // of 1000 against a device time of 1600 stores -600.
    long long diff = static_cast<long long>(*serverTime) - Gen::UnixTime();
    if (diff < std::numeric_limits<int>::min() || diff > std::numeric_limits<int>::max()) return false;
    PlayerPrefs::SetInt(kDiffTime, static_cast<int>(diff));
    return true;
  }
  if (IsOwnEntry(key)) return false;
  PlayerPrefs::SetString(key, val);
  return true;
}

std::string Prefs::VideoLink(const std::string& builtIn) { return GetString("App.YTL", builtIn); }

}  // namespace game
