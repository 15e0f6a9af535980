/*
 * Sorts each file's answer into one of six counters and words the totals as a sentence.
 */
#include "Tally.h"

#include "Answer.h"

namespace prjimport {

void Tally::count(const Conversion& conversion) {
  ++files_;
  // Each kind raises exactly one counter, which keeps their sum equal to files_; a new AnswerKind
  // needs its own case here and a place in line().
  switch (answerOf(conversion).kind) {
    case AnswerKind::AsWritten:
      ++asWritten_;
      break;
    case AnswerKind::AfterRewriting:
      ++afterRewriting_;
      break;
    case AnswerKind::HostCannotHold:
      ++hostCannotHold_;
      break;
    case AnswerKind::WithoutCode:
      ++withoutCode_;
      break;
    case AnswerKind::NotConverted:
      ++notConverted_;
      break;
    case AnswerKind::Unreadable:
      ++unreadable_;
      break;
  }
}

std::string Tally::line() const {
  const auto n = [](std::size_t count) { return std::to_string(count); };
  // The named total is the sum of the three counts in the brackets, so 2, 1 and 0 read as 3 named.
  return n(files_) + (files_ == 1 ? " file: " : " files: ") +
         n(asWritten_ + afterRewriting_ + hostCannotHold_) + " named (" + n(asWritten_) +
         " as written, " + n(afterRewriting_) + " after rewriting, " + n(hostCannotHold_) +
         " the host cannot hold), " + n(withoutCode_) + " converted without a code, " +
         n(notConverted_) + " neither converted nor named, " + n(unreadable_) + " unreadable";
}

}  // namespace prjimport
