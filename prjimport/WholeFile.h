// Reading an input whole into memory, within a size limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace prjimport {

// Most bytes an input may have unless the command line says otherwise (64 MiB).
constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

// The error of an input of more than maxBytes bytes.
std::string tooLargeError(std::size_t maxBytes);

// What reading does with a path that names a folder.
enum class FolderReading {
  AsFile,  // opens it as any file, and the read fails
  Tell,    // reads nothing and tells so in WholeFile::folder
};

// The bytes of one input, or why they could not be read.
struct WholeFile {
  std::string bytes;
  std::optional<std::string> error;  // "cannot open: …", "read failed: …" or the limit passed
  bool folder = false;  // asked with FolderReading::Tell: the path names a folder, not read
};

// Reads file ("-" for standard input) whole, whatever its kind (regular file, pipe, FIFO,
// device), in place of what whole held and in the room its bytes had, so that a run over
// many files allocates once. An input of more than maxBytes bytes is an error found without
// reading or holding more than maxBytes + 1 bytes of it. With FolderReading::Tell a folder
// is known by the open and fstat that read a file (or, when the open fails, by asking the
// path), and nothing is read.
void readWholeFile(WholeFile& whole, const std::string& file, std::size_t maxBytes,
                   FolderReading folders);

}  // namespace prjimport
