/*
 * Opens loopback listeners and runs a server that answers one connection on a background thread
 * and then resets it. The constructor is already listening when it starts the thread, so a client
 * may connect as soon as it returns. The destructor raises the stop flag, which both waits poll,
 * and joins before closing the listener the thread uses.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_http {

namespace {

int ListenOnFreePort(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose; getsockname reads the choice back.
  address.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(fd, 4);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

bool WaitReadable(int fd, const std::atomic<bool>& stop) {
  while (!stop) {
    pollfd entry{fd, POLLIN, 0};
    // The 20 ms timeout bounds how long a raised stop flag goes unnoticed.
    if (poll(&entry, 1, 20) > 0) return true;
  }
  return false;
}

}  // namespace

ResettingServer::ResettingServer(std::string reply) : reply_(std::move(reply)) {
  listener_ = ListenOnFreePort(port_);
  thread_ = std::thread([this] { Serve(); });
}

ResettingServer::~ResettingServer() {
  stop_ = true;
  thread_.join();
  close(listener_);
}

void ResettingServer::Serve() {
  if (!WaitReadable(listener_, stop_)) return;
  const int connection = accept(listener_, nullptr, nullptr);
  if (connection < 0) return;
  std::string head;
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos && WaitReadable(connection, stop_)) {
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<size_t>(got));
  }
  if (!reply_.empty()) send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
  // Linger on with zero seconds makes close send RST instead of FIN.
  linger reset{1, 0};
  setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(connection);
}

int ClosedPort() {
  int port = 0;
  const int fd = ListenOnFreePort(port);
  close(fd);
  return port;
}

}  // namespace testing_http
