// Names that lead to no plain file, made where a test needs them: a FIFO
// that nothing writes to or reads from (an open of it that waits would
// wait for ever), and a Unix-domain socket bound to a name.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace mx::testing {

inline void makeFifo(const std::filesystem::path& p) {
  if (::mkfifo(p.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + p.string() + ": " + std::strerror(errno));
}

// A Unix-domain socket bound to `name` in the current directory (a
// socket's address is short, so the name is bound relative to where the
// test works).  The name stays on disk, a socket, after the descriptor is
// closed.
inline void makeSocket(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() >= sizeof address.sun_path) throw std::runtime_error("socket name too long: " + name);
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  const int cause = errno;
  if (fd >= 0) ::close(fd);
  if (!bound) throw std::runtime_error("socket " + name + ": " + std::strerror(cause));
}

}  // namespace mx::testing
