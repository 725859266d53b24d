#pragma once
#include <iosfwd>
#include <optional>
#include <string>

namespace tools {

// The commands of minibus-tool, each returning the process exit code: 0 done, 1 a usage or
// file-system problem, 2 a file that does not read ("cipher failure: ..." or "format failure: ..."
// on the error stream).
class SaveTool {
 public:
  // Which identifier keys the file: given outright, or the one stored in a home's prefs.
  struct Identity {
    std::string uuid;
    std::string home;
  };

  static int Md5(const std::string& text, std::ostream& out);
  static int Key(const std::string& uuid, std::ostream& out);
  static int Decode(std::string file, const Identity& who, bool parse, const std::string& record, std::ostream& out,
                    std::ostream& err);
  static int Encode(std::string file, const Identity& who, const std::string& record, std::istream& in,
                    std::ostream& err);
  static int PrefsGet(const std::string& key, const std::string& home, std::ostream& out, std::ostream& err);
  static int LegacyDump(const std::string& file, std::ostream& out, std::ostream& err);

 private:
  // Fills uuid and the default file for a home; false (after a message) when that is impossible.
  static bool Resolve(std::string& file, const Identity& who, const std::string& record, std::string& uuid,
                      std::ostream& err);
};

}  // namespace tools
