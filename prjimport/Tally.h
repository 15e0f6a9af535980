// How a run of several files went, in one closing line for standard error.
#pragma once

#include <cstddef>
#include <string>

#include "Conversion.h"

namespace prjimport {

class Tally {
 public:
  // Counts one file's answer.
  void count(const Conversion& conversion);

  std::size_t files() const { return files_; }
  // "4 files: 2 named (1 as written, 1 after rewriting, 0 the host cannot hold), 1 converted
  // without a code, 1 neither converted nor named, 0 unreadable": every file in one count
  // after the colon.
  std::string line() const;

 private:
  std::size_t files_ = 0;
  std::size_t asWritten_ = 0;
  std::size_t afterRewriting_ = 0;
  std::size_t hostCannotHold_ = 0;
  std::size_t withoutCode_ = 0;
  std::size_t notConverted_ = 0;
  std::size_t unreadable_ = 0;
};

}  // namespace prjimport
