#pragma once
#include <optional>
#include <string>

namespace game {

// Every value the game keeps in the preference store outside the save: the installation's
// identifier, the chosen vehicle, claim times, account-link state, the server clock offset and
// the settings the server pushes at start-up. Keys are the stored entry names and never change.
// The access token is the exception: it is a credential and lives in the platform's protected
// store, never in the plain prefs file.
class Prefs {
 public:
  // What UUID gives while the installation has no identifier; never a key of a file.
  static constexpr const char* kNoUUID = "NEW";
  static std::string UUID();  // "NEW" when absent
  static bool HasUUID();
  static void SetUUID(const std::string& value);
  static std::string AccessToken();  // "NOTSET" when none was issued
  static void SetAccessToken(const std::string& value);
  static int CurrentCarID();  // 1 when absent
  static void SetCurrentCarID(int value);
  static int LastOnline();
  static void SetLastOnline(int value);
  // Server clock minus device clock, written only through SetCustomPref("ServerTime", ...).
  static int DiffTime();
  static int VersionCode();
  static void SetVersionCode(int value);
  static bool NeeGoogleCheck();
  static void SetNeeGoogleCheck(bool value);
  // The save could not be read while the device held a token: the lobby plays a new player's
  // record, which must not go to the server until the server's own copy was asked for.
  static bool NeedServerCopy();
  static void SetNeedServerCopy(bool value);
  static int LastDailyClaim();
  static void SetLastDailyClaim(int value);
  static int LastC1Claim();
  static void SetLastC1Claim(int value);
  static int LastC2Claim();
  static void SetLastC2Claim(int value);

  // Link state per platform (2 Google, 3 email ID, 4 Apple): anything but "-" counts as linked.
  static bool IsConnected(int platformId);
  static void SetConnected(int platformId, const std::string& uid);
  static std::string ConnectUid(int platformId);  // "-" when absent

  // Server-pushed values are "first|second|...": these read the second field, or the default
  // when the entry is absent, "-", has no second field, or (GetInt) is not a whole number.
  static std::string GetString(const std::string& key, const std::string& defVal);
  static int GetInt(const std::string& key, int defVal);
  // Stores one server-pushed pair. "ServerTime" sets DiffTime instead; false (nothing stored)
  // when its value is not a whole number, or when the key names one of this installation's own
  // entries (identifier, token, claims, links), which the server has no business replacing.
  static bool SetCustomPref(const std::string& key, const std::string& val);

  // The main menu's video link: the server's "App.YTL", or the menu's own `builtIn` address.
  static std::string VideoLink(const std::string& builtIn);

  // Parsing used by the readers above, kept free of the store.
  static std::optional<std::string> SecondField(const std::string& text);
  // Optional sign and decimal digits (surrounding blanks allowed) that fit 32 bits.
  static std::optional<int> WholeNumber(const std::string& text);

  static std::string LinkKey(int platformId) { return "34d0d." + std::to_string(platformId); }
};

}  // namespace game
