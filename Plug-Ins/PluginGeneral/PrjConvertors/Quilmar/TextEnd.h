// What a reason says when the text ends before its root element closes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "PrjReadReport.h"

namespace prjcursor {

// A failure told anew as the end of the text: the reason and the offset of the joined text
// where the text ends.
struct TextEndReason {
  std::string reason;
  int offset;
};

// When joined, the whole joined text (followed by a NUL), starts with a PROJCS or GEOGCS that
// never closes, and a failure of kind at offset stands where the end explains it (at the
// keyword, name or values of an element still open at the end, not inside an element that
// closed, and for a value, not at a number the file writes): the reason saying where the text
// ends. Empty when the text is whole, or when a quoted name holds a bracket (a quote out of
// place, most likely), so that the elements cannot be told.
std::optional<TextEndReason> textEndReason(std::string_view joined, int offset,
                                           PrjReadFailure::Kind kind);

}  // namespace prjcursor
