#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace engine {
namespace {

std::atomic<long> failAfter{-1};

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
  fs::create_directories(folder, ec);

  std::random_device rd;
  std::string tmp = (folder / ("." + target.filename().string() + ".tmp" + std::to_string(rd() % 1000000))).string();
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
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
  return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool AtomicFile::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AtomicFile::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void AtomicFile::FailNextWriteAfter(long bytes) { failAfter = bytes; }

}  // namespace engine
