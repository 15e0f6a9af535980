/*
 * Draws one line in place by returning to its start and erasing it before each write. drawn_ tells
 * whether the line is on the screen, so clearing twice writes nothing more and the next update
 * after a clear draws at once.
 */
#include "Progress.h"

#include <unistd.h>

#include <cstdio>

namespace prjimport {

bool Progress::mayShow() {
  // Asked once a run: what standard error is does not change.
  static const bool terminal = isatty(STDERR_FILENO) == 1;
  return terminal;
}

Progress::Progress(std::size_t total)
    : shown_(total >= kLeastFiles && mayShow()),
      outputOnTerminal_(isatty(STDOUT_FILENO) == 1),
      total_(total) {}

Progress::~Progress() { clear(); }

void Progress::clear() {
  if (!drawn_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  drawn_ = false;
}

void Progress::clearForOutput() {
  if (outputOnTerminal_) clear();
}

void Progress::update(std::size_t done) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first draw and the final count pass the 100 ms limit. drawn_ is tested first because
  // lastDrawn_ means nothing until something was drawn.
  if (drawn_ && done != total_ && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
  std::fprintf(stderr, "\r\033[Kprjimport: %zu of %zu files", done, total_);
  std::fflush(stderr);
  drawn_ = true;
  lastDrawn_ = now;
}

}  // namespace prjimport
