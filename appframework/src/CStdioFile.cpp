#include "appframework/CStdioFile.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

CFileException::CFileException(const std::string& fileName, const std::string& reason)
    : std::runtime_error(fileName + ": " + reason), reason_(reason) {}

CStdioFile::CStdioFile(FILE* openStream, const char* displayName) noexcept
    : stream_(openStream), path_(displayName ? displayName : "-") {}

CStdioFile::CStdioFile(std::string_view text, const char* displayName) noexcept
    : memory_(text.data()), memoryLeft_(text.size()), path_(displayName ? displayName : "-") {}

CStdioFile::~CStdioFile() { Close(); }

BOOL CStdioFile::Open(const char* path) {
  Close();
  path_ = path ? path : "";
  stream_ = std::fopen(path_.c_str(), "rb");
  owned_ = stream_ != nullptr;
  // Reads go through buffer_ in large blocks; a second buffer in the stream would only
  // copy them again (and cost a system call to size it).
  if (stream_) std::setvbuf(stream_, nullptr, _IONBF, 0);
  bufferBegin_ = bufferEnd_ = 0;
  fileSize_ = -2;
  lineRead_ = false;
  return stream_ != nullptr ? TRUE : FALSE;
}

void CStdioFile::Close() noexcept {
  if (stream_ && owned_) std::fclose(stream_);
  stream_ = nullptr;
  owned_ = false;
  memory_ = nullptr;
  memoryLeft_ = 0;
  bufferBegin_ = bufferEnd_ = 0;
}

bool CStdioFile::fillBuffer() {
  // A stream at its end stays there: asking again would only cost another read.
  if (!stream_ || std::feof(stream_)) return false;
  bufferBegin_ = 0;
  bufferEnd_ = std::fread(buffer_, 1, sizeof buffer_, stream_);
  if (bufferEnd_ == 0 && std::ferror(stream_)) {
    const int error = errno;
    std::clearerr(stream_);
    throw CFileException(path_, std::string("read failed: ") + std::strerror(error));
  }
  return bufferEnd_ > 0;
}

long long CStdioFile::bytesLeft() {
  if (fileSize_ == -2) {
    struct stat info;
    const int fd = stream_ ? fileno(stream_) : -1;
    fileSize_ = (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) ? info.st_size : -1;
  }
  const long long position = fileSize_ >= 0 ? ftello(stream_) : -1;
  if (position < 0) return -1;
  return fileSize_ - position + static_cast<long long>(bufferEnd_ - bufferBegin_);
}

BOOL CStdioFile::readMemoryLine(CString& line) {
  if (memoryLeft_ == 0) return FALSE;
  const auto* newline = static_cast<const char*>(std::memchr(memory_, '\n', memoryLeft_));
  const std::size_t length = newline ? static_cast<std::size_t>(newline - memory_) : memoryLeft_;
  if (length > 0x7ffffffeU) throw CFileException(path_, "line longer than a text can hold");
  std::size_t kept = length;
  // Text mode: the "\r" of a "\r\n" line end goes with the "\n".
  if (newline && kept > 0 && memory_[kept - 1] == '\r') --kept;
  // The first line of several gets room for the whole text (see ReadString).
  if (!lineRead_ && newline && memoryLeft_ < 0x7fffffffU)
    line.Preallocate(static_cast<int>(memoryLeft_));
  lineRead_ = true;
  line.Append(memory_, static_cast<int>(kept));
  const std::size_t consumed = newline ? length + 1 : length;
  memory_ += consumed;
  memoryLeft_ -= consumed;
  return TRUE;
}

BOOL CStdioFile::ReadString(CString& line) {
  line.Empty();
  if (memory_ != nullptr) return readMemoryLine(line);
  bool readAnything = false;
  bool roomMade = false;
  for (;;) {
    if (bufferBegin_ == bufferEnd_ && !fillBuffer()) break;
    readAnything = true;
    const char* begin = buffer_ + bufferBegin_;
    const std::size_t available = bufferEnd_ - bufferBegin_;
    const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', available));
    if (!newline) {
      // A line longer than the buffer: make room for the rest of the file at once rather
      // than growing the line step by step. A short line that only crosses the buffer's end
      // needs none. At the end of the stream the rest is what the buffer holds, and there is
      // nothing to ask the system.
      const bool longLine =
          static_cast<std::size_t>(line.GetLength()) + available >= sizeof buffer_;
      const long long left = roomMade || !longLine || std::feof(stream_) ? -1 : bytesLeft();
      if (longLine) roomMade = true;
      if (left > 0 && line.GetLength() + left < 0x7fffffffLL)
        line.Preallocate(static_cast<int>(line.GetLength() + left));
      line.Append(begin, static_cast<int>(available));
      bufferBegin_ = bufferEnd_;
      continue;
    }
    // The first line of several gets room for the whole file: a reader that joins the
    // lines onto it then appends without growing it step by step, each step a copy.
    // At the end of the stream the rest is what the buffer holds.
    if (!lineRead_ && !roomMade) {
      const long long left = std::feof(stream_) ? static_cast<long long>(available) : bytesLeft();
      if (left > 0 && line.GetLength() + left < 0x7fffffffLL)
        line.Preallocate(static_cast<int>(line.GetLength() + left));
    }
    lineRead_ = true;
    line.Append(begin, static_cast<int>(newline - begin));
    bufferBegin_ += static_cast<std::size_t>(newline - begin) + 1;
    // Text mode: the "\r" of a "\r\n" line end goes with the "\n".
    if (line.GetLength() > 0 && line.GetAt(line.GetLength() - 1) == '\r')
      line.Delete(line.GetLength() - 1, 1);
    return TRUE;
  }
  return readAnything ? TRUE : FALSE;
}
