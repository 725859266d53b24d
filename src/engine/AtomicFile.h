#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe replacement. Every file the game writes goes through WriteAtomic:
// a temporary file in the same folder, fsync, rename over the old one, then fsync of the folder, so
// a crash leaves either the old file or the new one, never half of either.
//
// The player's files are read without following symbolic links and only when they are regular
// files: a link planted in the home never makes the game copy another file's text. Read-only
// designer content may be linked, so its readers ask for Links::Follow.
class AtomicFile {
 public:
  enum class Links { Refuse, Follow };

  // Identity of one version of a file (the entry itself, links not followed): a writer compares
  // the file it is about to replace with the version it last wrote or read, to know without
  // reading it again that the old file is good.
  struct Stamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::string& path);

  // False (and a reason in *error) when any step fails; the old file is then untouched.
  static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
  // nullopt when the file does not exist, is not a regular file (a directory, a link, a device)
  // or cannot be read.
  static std::optional<std::string> Read(const std::string& path, Links links = Links::Refuse);
  // A regular file is at `path`.
  static bool Exists(const std::string& path, Links links = Links::Refuse);
  // Anything at all is at `path` (a file, a folder, a link, even a dangling one).
  static bool Present(const std::string& path);
  static bool Remove(const std::string& path);
  // Keeps the file at `path` as "<path>.bak", replacing the older backup. A hard link costs no
  // copy (the next Write renames a new file over `path`, the link keeps the old one); where links
  // are not allowed, a copy is written.
  static bool KeepBackup(const std::string& path, std::string* error = nullptr);

  // The name of a temporary file beside `path` for this process, as Write makes them.
  static std::string TempPathFor(const std::string& path);
  // Deletes the temporaries of Write (".<name>.tmp<pid>-<n>") in `folder` that no running
  // process is writing; gives how many went. Meant for start-up, when a kill may have left some.
  static int RemoveStaleTemps(const std::string& folder);

  // Test hook: make the next Write stop after writing this many bytes to the temporary file and
  // fail, as a killed process would. Negative turns it off.
  static void FailNextWriteAfter(long bytes);
  // Runs after every file this class replaced, backed up or removed (on the writing thread). The
  // web build copies the home folders out to the browser's storage from here, so a closed tab
  // keeps them.
  static void SetChangeListener(std::function<void()> listener);
  // Fault injection for kill tests: with MINIBUS_KILL_AT_WRITE_STEP=N in the environment, the
  // process kills itself (SIGKILL) at the N-th step of any file write (temporary written in part,
  // written whole, renamed, linked, set aside, removed), after naming each step on stderr.
  // Without the variable this does nothing.
  static void Step(const char* what, const std::string& path);
};

}  // namespace engine
