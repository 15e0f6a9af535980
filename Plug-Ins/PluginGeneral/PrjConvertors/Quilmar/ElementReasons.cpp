#include "ElementReasons.h"

#include "FailureLog.h"

namespace prjcursor {
namespace {

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* nameOfWhiteSpace(char c) {
  switch (c) {
    case ' ':
      return "a space";
    case '\t':
      return "a tab";
    case '\r':
      return "a carriage return";
    case '\n':
      return "a line feed";
    default:
      return "a form feed or vertical tab";
  }
}

// The keyword without the white space around it.
CString trimmed(const CString& keyword) {
  const char* text = keyword.GetString();
  int begin = 0;
  int end = keyword.GetLength();
  while (begin < end && isWhiteSpace(text[begin])) ++begin;
  while (end > begin && isWhiteSpace(text[end - 1])) --end;
  return CString(text + begin, end - begin);
}

bool isBlank(const CString& text) {
  for (const char* c = text.GetString(); *c != '\0'; ++c)
    if (!isWhiteSpace(*c)) return false;
  return true;
}

}  // namespace

std::string keywordFormFault(const CString& keyword) {
  const char* text = keyword.GetString();
  const int length = keyword.GetLength();
  if (length >= 3 && text[0] == '\xEF' && text[1] == '\xBB' && text[2] == '\xBF')
    return "byte-order mark before the keyword " + quotedForReason(text + 3, length - 3);
  if (length > 0 && isWhiteSpace(text[0]))
    return std::string(nameOfWhiteSpace(text[0])) + " stands before the keyword " +
           quotedForReason(trimmed(keyword)) + "; only spaces may stand there";
  if (length > 0 && isWhiteSpace(text[length - 1]))
    return std::string(nameOfWhiteSpace(text[length - 1])) + " stands between the keyword " +
           quotedForReason(trimmed(keyword)) + " and its \"[\"";
  if (keyword.Find('"') >= 0)
    return "a comma inside a quoted name is read as a separator, so " + quotedForReason(keyword) +
           " stands where a keyword should";
  return std::string();
}

std::string unexpectedElementReason(const CString& keyword, const CString& cursor,
                                    const char* parent, const std::string& accepted) {
  if (keyword.IsEmpty()) {
    if (isBlank(cursor)) return std::string("the text ends inside the ") + parent + " element";
    return std::string("expected an element keyword in the ") + parent + ", found " +
           quotedForReason(cursor);
  }
  std::string fault = keywordFormFault(keyword);
  if (!fault.empty()) return fault;
  return quotedForReason(keyword) + " is not an element this reader accepts in a " + parent +
         " (only " + accepted + ")";
}

}  // namespace prjcursor
