// A progress line on standard error for long runs, shown only on a terminal.
#pragma once

#include <chrono>
#include <cstddef>

namespace prjimport {

class Progress {
 public:
  // A run over total files; shown when standard error is a terminal and total is at least
  // kLeastFiles.
  explicit Progress(std::size_t total);
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  // Clears the line.
  ~Progress();

  // Fewest files for which a run shows progress.
  static constexpr std::size_t kLeastFiles = 20;
  // Whether any run could show progress (standard error is a terminal): only then is the
  // count of files needed before the first is read.
  static bool mayShow();

  // Takes the line off the terminal before a message goes to standard error.
  void clear();
  // Takes the line off the terminal before a record goes to standard output, when that is
  // the same terminal.
  void clearForOutput();
  // Shows that done files of the total are finished; redraws at most ten times a second.
  void update(std::size_t done);

 private:
  bool shown_;
  bool outputOnTerminal_;
  bool drawn_ = false;
  std::size_t total_;
  std::chrono::steady_clock::time_point lastDrawn_;
};

}  // namespace prjimport
