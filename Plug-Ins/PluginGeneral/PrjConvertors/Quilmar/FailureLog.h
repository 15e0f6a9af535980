// Where the readers put the reason of a false result during a reporting conversion.
//
// The readers keep the signatures the host knows; a reporting call of the entry makes a
// log current on its thread for the length of the call, and the readers write to it
// through fail(). Without a current log, fail() only returns false.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "PrjReadReport.h"
#include "appframework/AppFramework.h"

namespace prjcursor {

class FailureLog {
 public:
  // Makes a log that fills report current on this thread, until it is destroyed.
  explicit FailureLog(PrjReadReport& report);
  FailureLog(const FailureLog&) = delete;
  FailureLog& operator=(const FailureLog&) = delete;
  ~FailureLog();

  // The log current on this thread, or null.
  static FailureLog* current() noexcept;

  // Notes that a line of the file starts at this offset of the joined text.
  void lineStartsAt(int offset) { lineStarts_.push_back(offset); }
  // Notes the length of the joined text, against which cursor positions are measured.
  void setJoinedLength(int length) { joinedLength_ = length; }

  // Keeps the first failure of the call, placed where a cursor of cursorLength characters
  // stands.
  void record(int cursorLength, PrjReadFailure::Kind kind, std::string reason);
  // Adds a note to the report.
  void note(std::string text) { report_.notes.push_back(std::move(text)); }
  // Keeps the numbers that a GEOGCS taken whole from the catalogue writes.
  void recordWholeSystemValues(const PrjWrittenGeographic& values) {
    report_.wholeSystemValues = values;
  }

  // Work that only one outcome of the call wants waits until the outcome is known, so that
  // the other outcome spends nothing on it. A check that may give the call's reason runs
  // just before the next reason is recorded, or when the call ends false; one already
  // waiting runs first. Work for a converted system replaces any waiting, and runs when the
  // call ends true. What they read must last until the call ends.
  void whenFailing(std::function<void()> check);
  void whenConverted(std::function<void()> work);
  // The outcome is known: runs what it wants and drops the rest.
  void finish(bool converted);

 private:
  // Runs the waiting check, if any, once.
  void runFailingCheck();

  std::function<void()> failingCheck_;
  std::function<void()> convertedWork_;
  PrjReadReport& report_;
  FailureLog* previous_;
  std::vector<int> lineStarts_;
  int joinedLength_ = 0;
};

// Whether a reporting call is running on this thread, so that a reason that costs more
// than a few short texts to build is built only then.
inline bool reporting() noexcept { return FailureLog::current() != nullptr; }

// Records the reason at the cursor's position when a log is current; always false, so a
// reader can return it.
bool fail(const CString& cursor, PrjReadFailure::Kind kind, const std::string& reason);
// The same, placed where the cursor stood when it had cursorLength characters.
bool failAt(int cursorLength, PrjReadFailure::Kind kind, const std::string& reason);
// The same, for a fault of the text's form.
inline bool fail(const CString& cursor, const std::string& reason) {
  return fail(cursor, PrjReadFailure::Kind::Text, reason);
}

// Text as a reason quotes it: in double quotes, a quote or backslash in it after a
// backslash, bytes outside printable ASCII as \xNN, cut after 40 characters.
std::string quotedForReason(const char* text, int length);
inline std::string quotedForReason(const CString& text) {
  return quotedForReason(text.GetString(), text.GetLength());
}
inline std::string quotedForReason(std::string_view text) {
  return quotedForReason(text.data(), static_cast<int>(text.size()));
}

}  // namespace prjcursor
