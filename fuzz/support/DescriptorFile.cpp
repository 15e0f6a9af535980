#include "DescriptorFile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzzsupport {
namespace {

[[noreturn]] void machineFault(const char* what) {
  std::perror(what);
  std::abort();
}

// Writes all of bytes to fd; false when the reader went away first.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

}  // namespace

DescriptorFile::DescriptorFile(std::string_view bytes, FileKind kind) {
  if (kind == FileKind::Regular) {
    fd_ = memfd_create("fuzz input", MFD_CLOEXEC);
    if (fd_ < 0) machineFault("memfd_create");
    if (!writeAll(fd_, bytes)) machineFault("write to memfd");
  } else {
    // A reader that stops before the end closes its end: the writer then gets EPIPE, not
    // a signal that ends the process.
    static const bool ignored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    if (!ignored) machineFault("signal");
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) machineFault("pipe2");
    fd_ = ends[0];
    writer_ = ends[1];
    thread_ = std::thread([fd = writer_, bytes] {
      writeAll(fd, bytes);
      close(fd);
    });
  }
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

DescriptorFile::~DescriptorFile() {
  // Closing the last read end stops a writer that still has bytes left.
  close(fd_);
  if (thread_.joinable()) thread_.join();
}

}  // namespace fuzzsupport
