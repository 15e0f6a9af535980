// A CStdioFile over a text held in memory.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "appframework/AppFramework.h"

namespace testsupport {

// A text file whose contents are given; any bytes, NULs included.
class TextFile {
 public:
  explicit TextFile(const std::string& contents);
  CStdioFile& file() { return file_; }

 private:
  struct CloseStream {
    void operator()(FILE* stream) const { std::fclose(stream); }
  };
  // Declared before the file that reads it, so it is opened first and closed last.
  std::unique_ptr<FILE, CloseStream> stream_;
  CStdioFile file_;
};

}  // namespace testsupport
