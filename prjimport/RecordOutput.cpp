#include "RecordOutput.h"

#include <unistd.h>

#include <iostream>

namespace prjimport {

RecordOutput::RecordOutput() : immediate_(isatty(STDOUT_FILENO) == 1) {}

RecordOutput::~RecordOutput() { flush(); }

void RecordOutput::write(const std::string& record) {
  gathered_ += record;
  if (immediate_ || gathered_.size() >= kBlockBytes) flush();
}

void RecordOutput::flush() {
  if (!gathered_.empty())
    std::cout.write(gathered_.data(), static_cast<std::streamsize>(gathered_.size()));
  std::cout.flush();
  gathered_.clear();
}

}  // namespace prjimport
