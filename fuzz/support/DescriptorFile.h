// Bytes handed to a reader as a file it opens by path, the way the host opens a user's
// file: through a real descriptor, not a buffer in memory.
#pragma once

#include <string>
#include <string_view>
#include <thread>

namespace fuzzsupport {

// What kind of file the bytes are.
enum class FileKind {
  Regular,  // a file in memory (memfd): fstat gives its size, reads stop at its end
  Pipe,     // a pipe a thread writes the bytes into: no size, reads as they come
};

class DescriptorFile {
 public:
  // Aborts when the system gives no such file: a fault of the machine, not of the reader.
  DescriptorFile(std::string_view bytes, FileKind kind);
  DescriptorFile(const DescriptorFile&) = delete;
  DescriptorFile& operator=(const DescriptorFile&) = delete;
  // Let go after every descriptor opened on path is closed; a pipe's writer then stops.
  ~DescriptorFile();

  // A path that opens the file anew (under /proc/self/fd).
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;      // the file, or the pipe's end to read
  int writer_ = -1;  // the pipe's end to write, owned by the thread
  std::thread thread_;
  std::string path_;
};

}  // namespace fuzzsupport
