/*
 * Holds an exclusive flock on a file in the given folder through an open descriptor, so fd_ is set
 * only once the lock is won.
 */
#include "engine/HomeLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

HomeLock::Result HomeLock::Acquire(const std::string& folder, std::string* error) {
  // Drops any earlier hold, since flock on a second descriptor of the same file would conflict
  // with our own.
  Release();
  std::string path = folder + "/" + kFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A lock file already there still locks on a folder that has turned read-only.
  if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (error) *error = path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because close may overwrite errno.
    int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) return Result::InUse;
    if (error) *error = path + ": " + std::strerror(reason);
    return Result::Unavailable;
  }
  fd_ = fd;
  return Result::Held;
}

void HomeLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
