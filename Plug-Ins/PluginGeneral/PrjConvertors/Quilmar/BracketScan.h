// The searches for brackets that the cursor steps pass nested elements with, on a text
// that a NUL follows after its length characters, as a cursor's text does.
#pragma once

namespace prjcursor {

// Index of the first "[" or "]" that no quoted name holds, or length when there is none.
// insideName: the text starts inside a name, before its closing quote.
int firstUnquotedBracket(const char* text, int length, bool insideName);

// Index of the "]" that closes the element opening at open, brackets in quoted names
// ignored; length when it never closes.
int closingBracketOf(const char* text, int length, int open);

}  // namespace prjcursor
