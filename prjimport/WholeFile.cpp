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
void readAll(int fd, std::size_t maxBytes, FolderReading folders, WholeFile& result) {
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  if (known && S_ISDIR(info.st_mode) && folders == FolderReading::Tell) {
    result.folder = true;
    return;
  }
  const bool regular = known && S_ISREG(info.st_mode);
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

void readWholeFile(WholeFile& whole, const std::string& file, std::size_t maxBytes,
                   FolderReading folders) {
  whole.bytes.clear();
  whole.error.reset();
  whole.folder = false;
  if (file == "-") {
    // Standard input has no path to expand, whatever it is.
    readAll(STDIN_FILENO, maxBytes, FolderReading::AsFile, whole);
    return;
  }
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int openError = errno;
    // A folder that may not be opened (no read permission) is still a folder, told as one.
    struct stat info {};
    if (folders == FolderReading::Tell && stat(file.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      whole.folder = true;
      return;
    }
    whole.error = std::string("cannot open: ") + std::strerror(openError);
    return;
  }
  readAll(fd, maxBytes, folders, whole);
  close(fd);
}

}  // namespace prjimport
