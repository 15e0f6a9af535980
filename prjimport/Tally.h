// How a run of several files went, in one closing line for standard error.
#pragma once

#include <cstddef>
#include <string>

#include "Conversion.h"

namespace prjimport {

class Tally {
 public:
  // Counts one file's outcome.
  void count(const Conversion& conversion);

  std::size_t files() const { return files_; }
  // "3 files: 2 converted (2 with a code), 1 not converted, 0 unreadable".
  std::string line() const;

 private:
  std::size_t files_ = 0;
  std::size_t converted_ = 0;
  std::size_t withCode_ = 0;
  std::size_t notConverted_ = 0;
  std::size_t unreadable_ = 0;
};

}  // namespace prjimport
