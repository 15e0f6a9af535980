/*
 * Sorts each conversion into one of three outcomes and counts it, so those three counters add up
 * to files_, and writes the totals as one line of text.
 */
#include "Tally.h"

#include "ReportParts.h"

namespace prjimport {

void Tally::count(const Conversion& conversion) {
  ++files_;
  switch (statusOf(conversion)) {
    case FileStatus::Converted:
      ++converted_;
      // A part of converted_, not a fourth outcome.
      if (systemFound(conversion) != nullptr) ++withCode_;
      break;
    case FileStatus::NotConverted:
      ++notConverted_;
      break;
    case FileStatus::Unreadable:
      ++unreadable_;
      break;
  }
}

std::string Tally::line() const {
  return std::to_string(files_) + (files_ == 1 ? " file: " : " files: ") +
         std::to_string(converted_) + " converted (" + std::to_string(withCode_) +
         " with a code), " + std::to_string(notConverted_) + " not converted, " +
         std::to_string(unreadable_) + " unreadable";
}

}  // namespace prjimport
