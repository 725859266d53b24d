#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::atomic<long> failAfter{-1};
std::function<void()> changeListener;

void Changed() {
  if (changeListener) changeListener();
}

std::string Reason(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool WriteAllFd(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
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
  static std::atomic<unsigned> sequence{0};
  std::string base = (folder / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-")).string();
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = base + std::to_string(sequence++);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
  if (!WriteAllFd(fd, bytes) || ::fsync(fd) != 0) {
    if (error) *error = Reason("write");
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error) *error = Reason("rename");
    ::unlink(tmp.c_str());
    return false;
  }
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  Changed();
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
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

bool AtomicFile::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AtomicFile::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return false;
  Changed();
  return true;
}

void AtomicFile::FailNextWriteAfter(long bytes) { failAfter = bytes; }
void AtomicFile::SetChangeListener(std::function<void()> listener) { changeListener = std::move(listener); }

}  // namespace engine
