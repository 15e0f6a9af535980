#include "FolderWrites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace prjimport {
namespace fs = std::filesystem;

std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.release();
  }
  return *this;
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) close(fd_);
}

int FolderHandle::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::variant<FolderHandle, std::string> openFoldersBelow(int base, const fs::path& relative,
                                                         const std::string& shownBase) {
  constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  FolderHandle current(fcntl(base, F_DUPFD_CLOEXEC, 0));
  if (current.fd() < 0) return "cannot open the folder " + shownBase + ": " + std::strerror(errno);
  fs::path shown = shownBase;
  for (const fs::path& part : relative) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    shown /= part;
    int next = openat(current.fd(), name.c_str(), kFolderFlags);
    if (next < 0 && errno == ENOENT) {
      // Made here, then opened as any folder would be: a link put in its place meanwhile
      // is refused by the open as one that was there already.
      if (mkdirat(current.fd(), name.c_str(), 0777) != 0 && errno != EEXIST)
        return "cannot make the folder " + shown.string() + ": " + std::strerror(errno);
      next = openat(current.fd(), name.c_str(), kFolderFlags);
    }
    if (next < 0) {
      const int error = errno;
      struct stat info {};
      if (fstatat(current.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
          return "the folder " + shown.string() +
                 " is a link, which could lead out of the folder; nothing is written through "
                 "a link";
        if (!S_ISDIR(info.st_mode)) return "the path " + shown.string() + " is not a folder";
      }
      return "cannot open the folder " + shown.string() + ": " + std::strerror(error);
    }
    current = FolderHandle(next);
  }
  return current;
}

std::variant<EntryAt, int> entryAt(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return EntryAt{};
    return errno;
  }
  return EntryAt{true, S_ISLNK(info.st_mode), S_ISDIR(info.st_mode),
                 FileIdentity{info.st_dev, info.st_ino}};
}

namespace {

// Writes all of text to fd; 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

// A new file of a unique name in folder, opened for writing; its descriptor and name, or
// the errno of the last try.
std::variant<std::pair<int, std::string>, int> newFileIn(int folder) {
  static unsigned long made = 0;  // names this process has tried
  for (int tries = 0; tries < 100; ++tries) {
    // Not ending in ".prj": a folder read as input never takes one left by a crash for a
    // file of its own.
    const std::string name =
        ".prjimport-" + std::to_string(getpid()) + "-" + std::to_string(made++) + ".tmp";
    const int fd =
        openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return std::make_pair(fd, name);
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

}  // namespace

std::variant<FileIdentity, int> replaceFileAt(int folder, const std::string& name,
                                              std::string_view text, Sync sync) {
  auto made = newFileIn(folder);
  if (const int* error = std::get_if<int>(&made)) return *error;
  const auto [fd, temporary] = std::get<std::pair<int, std::string>>(made);
  int error = writeAll(fd, text);
  // Synced before a rename over an old file, so that even after a crash the name holds
  // the old file or the whole new one, never an empty one.
  if (error == 0 && sync == Sync::BeforeRename && fsync(fd) != 0) error = errno;
  struct stat info {};
  if (error == 0 && fstat(fd, &info) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlinkat(folder, temporary.c_str(), 0);
    return error;
  }
  return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace prjimport
