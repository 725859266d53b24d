#pragma once
#include <string>
#include <vector>

namespace game {

// The installation's identifier (Prefs.UUID), which keys the save and the inbox, kept where a
// damaged or lost prefs file cannot take it along: in prefs and in "Identity.txt" beside the
// save (the current identifier on the first line, earlier ones after it). An identifier is stored
// in both places before the first file is keyed with it, so a kill at any moment never leaves a
// save that nothing knows the key of.
class Identifiers {
 public:
  static constexpr const char* kFile = "Identity.txt";
  static constexpr const char* kSaveFile = "Data_1bff4.dat";

  // Makes `uuid` this installation's identifier and stores it durably at once (prefs written, the
  // identity file replaced). False when neither place took it.
  static bool Keep(const std::string& uuid);
  // The identifier in use, making and keeping a new one when the installation has none yet.
  static std::string Ensure();
  // Every identifier this installation knows of, most likely first: prefs, the identity file,
  // the prefs backups and set-aside prefs files, the device's own identifier. Never "NEW".
  static std::vector<std::string> Known();
  // At start-up: when the save does not open under Prefs.UUID, each known identifier is tried and
  // the one it opens with is taken back; a save an older build keyed with "NEW" is keyed anew. A
  // lost prefs entry comes back from the identity file. Gives the identifier then in use ("NEW"
  // only for a first start, which makes its own).
  static std::string Recover();

  // Something that can serve as an identifier: 1 to 128 printable characters without blanks.
  static bool Plausible(const std::string& text);

 private:
  static std::vector<std::string> FromFile();
  static bool SaveOpensWith(const std::string& uuid);
  static void Rekey(const std::string& from, const std::string& to);
};

}  // namespace game
