#include "FailureLog.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "TextEnd.h"

namespace prjcursor {
namespace {

thread_local FailureLog* currentLog = nullptr;

}  // namespace

FailureLog::FailureLog(PrjReadReport& report) : report_(report), previous_(currentLog) {
  // A failure left from an earlier use of the report would make record drop the new one.
  report_ = PrjReadReport();
  currentLog = this;
}

FailureLog::~FailureLog() {
  dropPending();
  currentLog = previous_;
}

FailureLog* FailureLog::current() noexcept { return currentLog; }

void FailureLog::settle() {
  runBeforeFailure();
  dropPending();
}

void FailureLog::dropPending() noexcept {
  if (pending_ == nullptr) return;
  pending_->~Pending();
  pending_ = nullptr;
}

void FailureLog::finish(bool converted) {
  if (converted) {
    if (pending_) pending_->whenConverted();
  } else {
    runBeforeFailure();
  }
  dropPending();
}

void FailureLog::runBeforeFailure() {
  // The flag also ends the recursion when beforeFailure calls record, which comes back here.
  if (!pending_ || pendingFailureRun_) return;
  // Marked first: the work records its reason through this log.
  pendingFailureRun_ = true;
  pending_->beforeFailure();
}

void FailureLog::lineStartsAt(int offset) {
  if (lineCount_ < kLineStartsInPlace) {
    lineStartsInPlace_[lineCount_++] = offset;
    return;
  }
  if (furtherLineStarts_.empty())
    furtherLineStarts_.assign(lineStartsInPlace_, lineStartsInPlace_ + kLineStartsInPlace);
  furtherLineStarts_.push_back(offset);
  ++lineCount_;
}

FailureLog::LineStarts FailureLog::lineStarts() const {
  if (!furtherLineStarts_.empty())
    return {furtherLineStarts_.data(), furtherLineStarts_.data() + furtherLineStarts_.size()};
  return {lineStartsInPlace_, lineStartsInPlace_ + lineCount_};
}

void FailureLog::record(int cursorLength, PrjReadFailure::Kind kind, std::string reason) {
  runBeforeFailure();           // a reason that waited came first
  if (report_.failure) return;  // the innermost reader's reason stands
  int offset = std::max(0, static_cast<int>(joinedText_.size()) - cursorLength);
  // A text cut off inside an element fails wherever the readers next look: it is told as
  // the end of the text, where the text ends.
  if (std::optional<TextEndReason> end = textEndReason(joinedText_, offset, kind)) {
    offset = end->offset;
    kind = PrjReadFailure::Kind::Text;
    reason = std::move(end->reason);
  }
  // The last line that starts at or before the offset holds it.
  const LineStarts starts = lineStarts();
  const int* after = std::upper_bound(starts.begin, starts.end, offset);
  const int line = after == starts.begin ? 1 : static_cast<int>(after - starts.begin);
  const int lineStart = after == starts.begin ? 0 : *(after - 1);
  report_.failure = PrjReadFailure{line, offset - lineStart + 1, kind, std::move(reason)};
}

bool fail(const CString& cursor, PrjReadFailure::Kind kind, const std::string& reason) {
  return failAt(cursor.GetLength(), kind, reason);
}

bool failAt(int cursorLength, PrjReadFailure::Kind kind, const std::string& reason) {
  if (FailureLog* log = FailureLog::current()) log->record(cursorLength, kind, reason);
  return false;
}

std::string quotedForReason(const char* text, int length) {
  // Counts bytes of the source, so escapes can make the quoted text longer.
  constexpr int kMostShown = 40;
  static const char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (int i = 0; i < length && i < kMostShown; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      // Escaped, so that the quotes around the text are the only bare ones.
      quoted += '\\';
      quoted += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += static_cast<char>(byte);
    } else {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    }
  }
  if (length > kMostShown) quoted += "...";
  return quoted + "\"";
}

}  // namespace prjcursor
