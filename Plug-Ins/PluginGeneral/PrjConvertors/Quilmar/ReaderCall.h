// What one reader call works on, and the table that maps the keywords it accepts to the
// handlers that read them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ElementReasons.h"
#include "FailureLog.h"

#include "appframework/AppFramework.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {

// The cursor of one reader call and the one number its scans share. A scan that finds no
// number leaves the number as the call's previous scan set it (0.0 before the first), so
// the number belongs to the call and is carried from element to element; a nested
// reader's call has its own.
struct ReaderCall {
  CString& string;      // the cursor, owned by the converter entry
  double number = 0.0;  // the last number this call scanned
};

// One keyword a reader accepts and the handler that reads its element.
template <class Call>
struct ElementHandler {
  std::string_view keyword;  // compared ignoring ASCII case
  bool (*read)(Call& call);  // consumes what it reads of the element; false fails the reader
};

// Runs the handler of keyword from table, the children a parent (as "GEOGCS") may have;
// fails with the reason when the table has no such keyword.
template <class Call, std::size_t N>
bool readElement(const ElementHandler<Call> (&table)[N], std::string_view keyword, Call& call,
                 const char* parent) {
  for (const ElementHandler<Call>& handler : table)
    if (prjcommon::asciiEqualIgnoringCase(keyword, handler.keyword)) return handler.read(call);
  if (!reporting()) return false;
  std::string accepted;
  for (std::size_t i = 0; i < N; ++i)
    accepted += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(table[i].keyword);
  return fail(call.string,
              unexpectedElementReason(CString(keyword), call.string, parent, accepted));
}

}  // namespace prjcursor
