#pragma once
// Running the program on a home folder and reading back what it left there: the identifier in
// prefs and beside the save, and the progress the save holds under it.
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "game/data/FileFailure.h"
#include "game/data/RecordJson.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"

namespace home_run {

namespace fs = std::filesystem;

struct ProgramRun {
  bool killed = false;
  int exitCode = -1;
  int steps = 0;  // write steps named on stderr
  std::string output;
};

inline ProgramRun Minibus(const std::string& home, const std::string& args, int killAt) {
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 MINIBUS_KILL_AT_WRITE_STEP=" + std::to_string(killAt) + " '" MINIBUS_EXE
                    "' --headless --home '" + home + "' " + args + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
  int status = pclose(pipe);
  // The shell either became the program (a signal) or reports it as 128 + the signal.
  run.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
               (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (size_t at = run.output.find("write step "); at != std::string::npos; at = run.output.find("write step ", at + 1))
    ++run.steps;
  return run;
}

// The identifier prefs hold ("" when none).
inline std::string PrefsIdentifier(const std::string& home) {
  auto text = engine::AtomicFile::Read(home + "/config/prefs.json");
  if (!text) return "";
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("96be3") || !json["96be3"].is_string()) return "";
  return json["96be3"].get<std::string>();
}

inline std::string IdentityFileFirstLine(const std::string& home) {
  std::string text = engine::AtomicFile::Read(home + "/data/Identity.txt").value_or("");
  return text.substr(0, text.find('\n'));
}

// The record the save (or, when it does not read, its backup) holds under `uuid`.
inline std::optional<game::GameData> Progress(const std::string& home, const std::string& uuid) {
  std::string save = home + "/data/Data_1bff4.dat";
  for (const std::string& file : {save, save + ".bak"}) {
    if (!engine::AtomicFile::Exists(file)) continue;
    try {
      if (auto record = game::RecordJson::Read<game::GameData>(game::Files::DecryptFile(file, uuid))) return *record;
    } catch (const game::FileFailure&) {
    }
  }
  return std::nullopt;
}

// What a killed start left for good: the progress under whichever identifier was stored.
inline std::optional<game::GameData> DurableProgress(const std::string& home) {
  for (const std::string& id : {PrefsIdentifier(home), IdentityFileFirstLine(home)})
    if (!id.empty())
      if (auto record = Progress(home, id)) return record;
  return std::nullopt;
}

inline std::vector<std::string> Leftovers(const std::string& home) {
  std::vector<std::string> found;
  for (const char* folder : {"/data", "/config"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(home + folder, ec)) {
      std::string name = entry.path().filename().string();
      if (name.find(".tmp") != std::string::npos || name.find(".unreadable") != std::string::npos ||
          name.find(".bad") != std::string::npos)
        found.push_back(name);
    }
  }
  return found;
}

}  // namespace home_run
