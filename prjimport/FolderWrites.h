// Writing files below a folder held open, so that no link met on the way (one there from
// the start, or one swapped in while the run writes) can lead a write anywhere else.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace prjimport {

// A file known by its device and inode, whatever path names it.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator<(const FileIdentity& other) const {
    return device != other.device ? device < other.device : inode < other.inode;
  }
};

// The identity of the file path names, links followed; nullopt when it cannot be asked.
std::optional<FileIdentity> identityOf(const std::string& path);

// An open folder descriptor, closed with this.
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(int fd) : fd_(fd) {}
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.release()) {}
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  ~FolderHandle();

  int fd() const { return fd_; }
  int release();

 private:
  int fd_ = -1;
};

// Opens (making each one missing) the folders of relative, one component at a time, each
// relative to the one before and starting at base, never following a link. Returns the
// last folder, or why it could not: shownBase names base in the reason.
std::variant<FolderHandle, std::string> openFoldersBelow(int base,
                                                         const std::filesystem::path& relative,
                                                         const std::string& shownBase);

// What is at name in the folder, the name itself asked (a link is not followed).
struct EntryAt {
  bool exists = false;
  bool link = false;
  bool folder = false;
  FileIdentity identity{};
};

// The entry at name in folder, or the errno of asking when it is not there for another
// reason than absence.
std::variant<EntryAt, int> entryAt(int folder, const std::string& name);

// Whether a new file is synced to its disk before it is renamed into place.
enum class Sync {
  BeforeRename,  // an old file is replaced: after a crash, the old one or the whole new one
  No,            // nothing is replaced: a crash can lose only the new file, at far less cost
};

// Puts text at name in folder whole or not at all: written to a new file of a unique name
// in the same folder and renamed over name, so that name holds either what it held or the
// whole text. On failure the new file is removed and the errno returned; on success the
// identity of the file written.
std::variant<FileIdentity, int> replaceFileAt(int folder, const std::string& name,
                                              std::string_view text, Sync sync);

}  // namespace prjimport
