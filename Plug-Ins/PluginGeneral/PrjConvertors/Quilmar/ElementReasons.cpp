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

int quoteCount(const CString& text) {
  int count = 0;
  for (const char* c = text.GetString(); *c != '\0'; ++c) count += *c == '"';
  return count;
}

// The text after the closing quote of the name the cursor stands in, when it stands in one:
// in a list's first step no comma followed the name, so the step left the cursor there.
// Null when the cursor stands elsewhere.
const char* afterNameTail(const CString& cursor) {
  for (const char* c = cursor.GetString(); *c != '\0'; ++c) {
    if (*c == '"') return c + 1;
    if (*c == ',' || *c == '[' || *c == ']') return nullptr;
  }
  return nullptr;
}

}  // namespace

bool isWord(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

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
  const int quote = keyword.Find('"');
  if (quote >= 0) {
    // A keyword with a name of its own after it, both quotes of the name included: the
    // "[" between them is missing. An odd count of quotes starts inside a name that a comma
    // cut.
    const CString word = trimmed(keyword.Left(quote));
    if (quoteCount(keyword) % 2 == 0 && isWord(word.View()))
      return "the keyword " + quotedForReason(word) + " has no \"[\" after it";
    return "a comma inside a quoted name is read as a separator, so " + quotedForReason(keyword) +
           " stands where a keyword should";
  }
  return std::string();
}

std::string unexpectedElementReason(const CString& keyword, const CString& cursor,
                                    const char* parent, const std::string& accepted) {
  if (keyword.IsEmpty()) {
    std::string textEnds = std::string("the text ends inside the ") + parent + " element";
    if (isBlank(cursor)) return textEnds;
    if (const char* after = afterNameTail(cursor)) {
      const CString found(after);
      if (isBlank(found)) return textEnds;
      return std::string("expected an element keyword after the ") + parent + "'s name, found " +
             quotedForReason(found);
    }
    return std::string("expected an element keyword in the ") + parent + ", found " +
           quotedForReason(cursor);
  }
  std::string fault = keywordFormFault(keyword);
  if (!fault.empty()) return fault;
  return quotedForReason(keyword) + " is not an element the host reads in a " + parent + " (only " +
         accepted + ")";
}

}  // namespace prjcursor
