#include "WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prjimport {
namespace {

// Reads fd to its end into result.bytes. A regular file's size, when known, sizes the
// buffer at once, and a read that stops short of the room given is its end.
void readAll(int fd, std::size_t maxBytes, WholeFile& result) {
  struct stat info {};
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular && static_cast<unsigned long long>(info.st_size) > maxBytes) {
    result.error = tooLargeError(maxBytes);
    return;
  }
  std::string& bytes = result.bytes;
  std::size_t size = 0;
  // One byte more than a regular file holds, so that its end is seen without another read.
  std::size_t room = regular ? static_cast<std::size_t>(info.st_size) + 1
                             : std::min(std::size_t{4096}, maxBytes + 1);
  bytes.resize(room);
  for (;;) {
    if (size == bytes.size()) {
      if (size > maxBytes) break;
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const std::size_t asked = bytes.size() - size;
    const ssize_t got = read(fd, bytes.data() + size, asked);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = std::string("read failed: ") + std::strerror(errno);
      bytes.clear();
      return;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
    if (regular && static_cast<std::size_t>(got) < asked) break;
  }
  if (size > maxBytes) {
    result.error = tooLargeError(maxBytes);
    bytes.clear();
    bytes.shrink_to_fit();
    return;
  }
  bytes.resize(size);
}

}  // namespace

std::string tooLargeError(std::size_t maxBytes) {
  return "larger than " + std::to_string(maxBytes) + " bytes";
}

WholeFile readWholeFile(const std::string& file, std::size_t maxBytes) {
  WholeFile result;
  if (file == "-") {
    readAll(STDIN_FILENO, maxBytes, result);
    return result;
  }
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = std::string("cannot open: ") + std::strerror(errno);
    return result;
  }
  readAll(fd, maxBytes, result);
  close(fd);
  return result;
}

}  // namespace prjimport
