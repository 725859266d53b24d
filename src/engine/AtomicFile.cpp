#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <regex>

namespace engine {
namespace {

std::atomic<long> failAfter{-1};
std::function<void()> changeListener;
std::atomic<long> stepsTaken{0};
std::atomic<unsigned> sequence{0};

long KillStep() {
  static const long step = [] {
    const char* text = std::getenv("MINIBUS_KILL_AT_WRITE_STEP");
    return text ? std::strtol(text, nullptr, 10) : 0L;
  }();
  return step;
}

void Changed() {
  if (changeListener) changeListener();
}

// Reads errno, so it must run before close or unlink can change it.
std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool WriteAllFd(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may accept only part: if 6 of 10 bytes go through, the next call starts at offset 6
    // with 4 left.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fs::create_directories(folder, ec);

  // A name of our own per write (process and sequence number), so two writers never share one.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = TempPathFor(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (error) *error = Reason("open");
    return false;
  }
  long limit = failAfter.exchange(-1);
  if (limit >= 0 && static_cast<size_t>(limit) < bytes.size()) {
    // Simulated kill: part of the data reaches the temporary file, the rename never happens.
    WriteAllFd(fd, bytes.substr(0, static_cast<size_t>(limit)));
    ::close(fd);
    if (error) *error = "write interrupted";
    return false;
  }
  size_t half = bytes.size() / 2;
  bool written = WriteAllFd(fd, bytes.substr(0, half));
  if (written) Step("temporary written in part", tmp);
  if (!written || !WriteAllFd(fd, bytes.substr(half)) || ::fsync(fd) != 0) {
    if (error) *error = Reason("write");
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  ::close(fd);
  Step("temporary written", tmp);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = Reason("rename");
    ::unlink(tmp.c_str());
    return false;
  }
  Step("renamed into place", path);
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  Changed();
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, Links links) {
  // Non-blocking, so a FIFO planted under a file's name cannot stall the game before it is refused.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // The size is a hint only: the loop reads until the end, however long the file really is.
  std::string out;
  out.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
  size_t have = 0;
  for (;;) {
    if (have == out.size()) out.resize(out.size() * 2);
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(have);
  return out;
}

bool AtomicFile::Exists(const std::string& path, Links links) {
  struct stat st {};
  int got = links == Links::Refuse ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
  return got == 0 && S_ISREG(st.st_mode);
}

std::optional<AtomicFile::Stamp> AtomicFile::StampOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

bool AtomicFile::KeepBackup(const std::string& path, std::string* error) {
  std::string bak = path + ".bak";
  // Named like the writer's temporaries, so a kill between the two steps leaves nothing that the
  // start-up clean-up does not remove.
  std::string tmp = TempPathFor(bak);
  if (::link(path.c_str(), tmp.c_str()) == 0) {
    Step("linked as backup", tmp);
    if (::rename(tmp.c_str(), bak.c_str()) == 0) {
      // When the backup already is this very file (a kill came between keeping it and writing the
      // new one), rename leaves both names in place.
      ::unlink(tmp.c_str());
      Step("renamed into place", bak);
      Changed();
      return true;
    }
    ::unlink(tmp.c_str());
  }
  auto bytes = Read(path);
  if (!bytes) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  return Write(bak, *bytes, error);
}

bool AtomicFile::Present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool AtomicFile::Remove(const std::string& path) {
  bool removed = ::unlink(path.c_str()) == 0;
  if (removed) {
    Step("removed", path);
    Changed();
  }
  return removed;
}

std::string AtomicFile::TempPathFor(const std::string& path) {
  std::filesystem::path target(path);
  std::string name = "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(sequence++);
  return (target.has_parent_path() ? target.parent_path() / name : std::filesystem::path(name)).string();
}

int AtomicFile::RemoveStaleTemps(const std::string& folder) {
  static const std::regex temp(R"(\..+\.tmp([0-9]+)-[0-9]+)");
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    std::smatch match;
    if (!std::regex_match(name, match, temp)) continue;
    pid_t writer = static_cast<pid_t>(std::strtol(match[1].str().c_str(), nullptr, 10));
    // A live writer other than us may be between its write and its rename.
    if (writer != ::getpid() && writer > 0 && (::kill(writer, 0) == 0 || errno == EPERM)) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

void AtomicFile::FailNextWriteAfter(long bytes) { failAfter = bytes; }
void AtomicFile::SetChangeListener(std::function<void()> listener) { changeListener = std::move(listener); }

void AtomicFile::Step(const char* what, const std::string& path) {
  long killAt = KillStep();
  if (killAt <= 0) return;
  long step = ++stepsTaken;
  std::cerr << "write step " << step << ": " << what << " " << std::filesystem::path(path).filename().string()
            << std::endl;
  if (step == killAt) ::raise(SIGKILL);
}

}  // namespace engine
