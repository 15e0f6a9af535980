/*
 * Sends bytes to standard output and standard error with write itself, looping because one call
 * may take only part of the text. RecordOutput gathers records in front of that and hands them on
 * as a block.
 */
#include "RecordOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace prjimport {

void writeStandardOutput(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw OutputError{errno};
    }
    if (written == 0) throw OutputError{EIO};
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void writeStandardError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void guardStandardOutput() {
  if (fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
  // Read-only, so that every write fails as writing to a closed descriptor does.
  const int placeholder = open("/dev/null", O_RDONLY);
  // open takes the lowest free descriptor, so with standard input closed too it returns 0 and must
  // be copied to standard output's place.
  if (placeholder >= 0 && placeholder != STDOUT_FILENO) {
    dup2(placeholder, STDOUT_FILENO);
    close(placeholder);
  }
}

RecordOutput::RecordOutput() : immediate_(isatty(STDOUT_FILENO) == 1) {}

void RecordOutput::write(const std::string& record) {
  gathered_ += record;
  if (immediate_ || gathered_.size() >= kBlockBytes) flush();
}

void RecordOutput::flush() {
  if (gathered_.empty()) return;
  writeStandardOutput(gathered_);
  gathered_.clear();
}

}  // namespace prjimport
