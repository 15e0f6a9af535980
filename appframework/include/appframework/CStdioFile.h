// Text file read line by line, the framework's buffered text-mode file.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "appframework/CString.h"
#include "appframework/Types.h"

// Raised when a file cannot be opened or a read fails.
class CFileException : public std::runtime_error {
 public:
  // what() reads "FILE: reason".
  CFileException(const std::string& fileName, const std::string& reason);
  // The reason alone, without the file's name.
  const std::string& reason() const noexcept { return reason_; }

 private:
  std::string reason_;
};

class CStdioFile {
 public:
  // A file that is not open yet.
  CStdioFile() noexcept = default;
  // Reads an already open stream, which stays owned by the caller (standard input, say).
  explicit CStdioFile(FILE* openStream, const char* displayName = "-") noexcept;
  // Reads a text held in memory, as if it were a file's bytes; text must outlive the file.
  CStdioFile(std::string_view text, const char* displayName) noexcept;
  CStdioFile(const CStdioFile&) = delete;
  CStdioFile& operator=(const CStdioFile&) = delete;
  virtual ~CStdioFile();

  // Opens path for reading in text mode; false when it cannot be opened (errno tells why).
  BOOL Open(const char* path);
  // Closes a file opened by Open; a stream handed to the constructor is only let go.
  void Close() noexcept;
  // The path given to Open, or the display name of a handed-in stream.
  const std::string& GetFilePath() const noexcept { return path_; }

  // Reads the next line into line without its "\n"; a "\r" right before the "\n" goes too.
  // TRUE when anything was read (an empty line too), FALSE at the end of the file. A final
  // line without "\n" is still read. The first line of a file of several is given room for
  // the whole file, so that the lines appended to it copy nothing more. Throws
  // CFileException when the read fails.
  virtual BOOL ReadString(CString& line);

 private:
  bool fillBuffer();
  // ReadString of a text held in memory.
  BOOL readMemoryLine(CString& line);
  // Bytes of the file not read yet, when the stream is a regular file; else -1.
  long long bytesLeft();

  FILE* stream_ = nullptr;
  const char* memory_ = nullptr;  // the text read from memory, or null for a stream
  std::size_t memoryLeft_ = 0;    // bytes of that text not read yet
  bool owned_ = false;
  std::string path_;
  char buffer_[1 << 16];
  std::size_t bufferBegin_ = 0;
  std::size_t bufferEnd_ = 0;
  long long fileSize_ = -2;  // -2 until asked, -1 when the stream is no regular file
  bool lineRead_ = false;    // a line has been read since the file was opened
};
