/*
 * Writes the text to an anonymous temporary file and reads it back through a CStdioFile on the
 * same stream.
 */
#include "TextFile.h"

#include <stdexcept>

namespace testsupport {
namespace {

FILE* streamOf(const std::string& contents) {
  FILE* stream = std::tmpfile();
  if (stream == nullptr) throw std::runtime_error("tmpfile failed");
  std::fwrite(contents.data(), 1, contents.size(), stream);
  // A stream must be repositioned between writing and reading.
  std::rewind(stream);
  return stream;
}

}  // namespace

TextFile::TextFile(const std::string& contents)
    : stream_(streamOf(contents)), file_(stream_.get(), "text") {}

}  // namespace testsupport
