/*
 * Formats each message once and sends it to up to three places: stderr, a capture string and a log
 * file. Write does this under one mutex, so lines from different threads do not mix and the byte
 * count stays in step with the file. When that count passes the limit, Rotate renames the file and
 * opens a new one.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
std::mutex mutex;
std::ofstream file;
std::string filePath;
std::uintmax_t fileBytes = 0;  // size of minibus.log as far as this run knows
Log::Level stderrLevel = Log::Level::Info;
bool capturing = false;
std::string captured;
constexpr std::uintmax_t kRotateBytes = 1 << 20;

// Keeps one older generation beside the log (minibus.log.1), so the two never pass twice the
// limit however long a run lasts. Called with the mutex held.
void Rotate() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (file.is_open()) file.close();
  // Replaces an older .1 file. If the rename fails, the append mode below carries on in the same
  // file, and its true size is read back, so the next write tries again.
  fs::rename(filePath, filePath + ".1", ec);
  file.open(filePath, std::ios::app);
  fileBytes = fs::file_size(filePath, ec);
  if (ec) fileBytes = 0;
}

const char* Name(Log::Level l) {
  switch (l) {
    case Log::Level::Debug: return "debug";
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(Level level, std::string_view text) {
  std::lock_guard lock(mutex);
  std::string line = std::string(Name(level)) + ": " + std::string(text) + "\n";
  // The level filters stderr alone; the capture and the file get every line.
  if (level >= stderrLevel) std::fputs(line.c_str(), stderr);
  if (capturing) captured += line;
  if (file.is_open()) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", std::localtime(&now));
    file << stamp << line;
    file.flush();
    fileBytes += std::strlen(stamp) + line.size();
    // Checked after writing, so the line that crosses the limit stays in the old file: 1,048,570
    // bytes plus 40 makes 1,048,610, above 1,048,576, and rotates.
    if (fileBytes > kRotateBytes) Rotate();
  }
}

void Log::OpenFile(const std::string& folder) {
  std::lock_guard lock(mutex);
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  filePath = folder + "/minibus.log";
  if (file.is_open()) file.close();
  file.open(filePath, std::ios::app);
  // Counts what earlier runs left, since the file is appended to.
  fileBytes = fs::file_size(filePath, ec);
  if (ec) fileBytes = 0;
  if (fileBytes > kRotateBytes) Rotate();
}

void Log::CloseFile() {
  std::lock_guard lock(mutex);
  if (file.is_open()) file.close();
}

void Log::SetStderrLevel(Level level) { stderrLevel = level; }
void Log::SetCapture(bool on) {
  std::lock_guard lock(mutex);
  capturing = on;
}
std::string Log::Captured() {
  std::lock_guard lock(mutex);
  return captured;
}
void Log::ClearCapture() {
  std::lock_guard lock(mutex);
  captured.clear();
}

}  // namespace engine
