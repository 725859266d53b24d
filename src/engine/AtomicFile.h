#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe replacement. Every file the game writes goes through WriteAtomic:
// a temporary file in the same folder, fsync, rename over the old one, then fsync of the folder, so
// a crash leaves either the old file or the new one, never half of either.
class AtomicFile {
 public:
  // False (and a reason in *error) when any step fails; the old file is then untouched.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  // nullopt when the file does not exist or cannot be read.
  static std::optional<std::string> Read(const std::string& path);
  static bool Exists(const std::string& path);
  static bool Remove(const std::string& path);
  // Test hook: make the next Write stop after writing this many bytes to the temporary file and
  // fail, as a killed process would. Negative turns it off.
  static void FailNextWriteAfter(long bytes);
  // Runs after every file this class replaced or removed (on the writing thread). The web build
  // copies the home folders out to the browser's storage from here, so a closed tab keeps them.
  static void SetChangeListener(std::function<void()> listener);
};

}  // namespace engine
