// Records on standard output, each written whole: at once on a terminal, otherwise gathered
// into large writes, so that a long run does not pay for one write per file.
#pragma once

#include <cstddef>
#include <string>

namespace prjimport {

class RecordOutput {
 public:
  RecordOutput();
  RecordOutput(const RecordOutput&) = delete;
  RecordOutput& operator=(const RecordOutput&) = delete;
  // Writes what is gathered.
  ~RecordOutput();

  // Most bytes gathered before they are written.
  static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

  // Adds one whole record (with its line end).
  void write(const std::string& record);
  // Writes what is gathered; call it before anything goes to standard error, so that the
  // two keep their order where they are the same file.
  void flush();

 private:
  bool immediate_;  // standard output is a terminal
  std::string gathered_;
};

}  // namespace prjimport
