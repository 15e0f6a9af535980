// Records on standard output, each written whole: at once on a terminal, otherwise gathered
// into large writes, so that a long run does not pay for one write per file. Every write is
// checked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace prjimport {

// Standard output did not take what was written; error is the write's errno (EPIPE when
// the reader has gone).
struct OutputError {
  int error;
};

// Writes text to standard output, all of it. Throws OutputError.
void writeStandardOutput(std::string_view text);

// Writes text to standard error, all of it, at once: a message of the run. A failure is let
// be, as there is nowhere left to tell it.
void writeStandardError(std::string_view text);

// Makes a closed standard output an open descriptor that refuses writes, so that no file
// the run opens takes its place and the first write reports it.
void guardStandardOutput();

class RecordOutput {
 public:
  RecordOutput();
  RecordOutput(const RecordOutput&) = delete;
  RecordOutput& operator=(const RecordOutput&) = delete;
  // Leaves unwritten what flush was not called for: a run that ends early by an error says
  // so instead of writing on.
  ~RecordOutput() = default;

  // Most bytes gathered before they are written.
  static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

  // Adds one whole record (with its line end). Throws OutputError.
  void write(const std::string& record);
  // Writes what is gathered; call it before anything goes to standard error, so that the
  // two keep their order where they are the same file, and at the end of the run. Throws
  // OutputError.
  void flush();

 private:
  bool immediate_;  // standard output is a terminal
  std::string gathered_;
};

}  // namespace prjimport
