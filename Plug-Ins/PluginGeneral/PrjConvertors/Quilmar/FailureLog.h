// Where the readers put the reason of a false result during a reporting conversion.
//
// The readers keep the signatures the host knows; a reporting call of the entry makes a
// log current on its thread for the length of the call, and the readers write to it
// through fail(). Without a current log, fail() only returns false.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <utility>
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
  void lineStartsAt(int offset);
  // Notes the joined text, whole, against whose length cursor positions are measured. It
  // stays unchanged while the call runs, so that work held for the outcome reads it there
  // (a suffix of it is followed by a NUL, as a cursor's text is).
  void holdJoinedText(std::string_view text) { joinedText_ = text; }
  // The joined text, whole, as noted.
  std::string_view joinedText() const { return joinedText_; }

  // Keeps the first failure of the call, placed where a cursor of cursorLength characters
  // stands.
  void record(int cursorLength, PrjReadFailure::Kind kind, std::string reason);
  // Adds a note to the report.
  void note(std::string text) { report_.notes.push_back(std::move(text)); }
  // Keeps the numbers that a GEOGCS taken whole from the catalogue writes.
  void recordWholeSystemValues(const PrjWrittenGeographic& values) {
    report_.wholeSystemValues = values;
  }

  // Work that each outcome of the call wants differently, held until the outcome is known,
  // so that an outcome spends nothing on what it does not want.
  class Pending {
   public:
    virtual ~Pending() = default;
    // Records the call's reason if this work gives one; runs once, just before the next
    // reason is recorded or when the call ends false.
    virtual void beforeFailure() = 0;
    // Records what a converted system is told; runs when the call ends true, last.
    virtual void whenConverted() = 0;
  };
  // Ends the work held before later work replaces it: records its reason, if it gives one,
  // since its work came first, and drops it.
  void settle();
  // Holds work of type Work, made from args, until the outcome is known, settling any work
  // held before. A log holds one piece of work at a time, so it is made in the log's own
  // storage: a file that converts allocates nothing for it.
  template <class Work, class... Args>
  void await(Args&&... args) {
    static_assert(sizeof(Work) <= sizeof(pendingStorage_), "the log's storage holds the work");
    static_assert(alignof(Work) <= alignof(std::max_align_t), "the log's storage aligns it");
    settle();
    pending_ = ::new (static_cast<void*>(pendingStorage_)) Work(std::forward<Args>(args)...);
    pendingFailureRun_ = false;
  }
  // The outcome is known: runs what it wants of the work held, and drops it.
  void finish(bool converted);

 private:
  // Has the work held record its reason, once.
  void runBeforeFailure();
  // Ends the life of the work held, if any, without running it.
  void dropPending() noexcept;

  // The offsets at which lines start, in order: the first few in place, all of them in
  // furtherLineStarts_ once there are more, so that a file of a few lines allocates nothing.
  struct LineStarts {
    const int* begin;
    const int* end;
  };
  LineStarts lineStarts() const;

  // The work held, made in pendingStorage_; null when none is.
  Pending* pending_ = nullptr;
  alignas(std::max_align_t) unsigned char pendingStorage_[48];
  bool pendingFailureRun_ = false;
  PrjReadReport& report_;
  FailureLog* previous_;
  static constexpr int kLineStartsInPlace = 8;
  int lineStartsInPlace_[kLineStartsInPlace] = {};
  int lineCount_ = 0;
  std::vector<int> furtherLineStarts_;
  std::string_view joinedText_;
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
