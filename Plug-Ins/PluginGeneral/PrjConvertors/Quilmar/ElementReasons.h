// The reasons given when a keyword is not one a reader can take.
#pragma once

#include <string>
#include <string_view>

#include "appframework/AppFramework.h"

namespace prjcursor {

// Whether text is a word as the keywords are: ASCII letters, digits and "_" only, at least
// one.
bool isWord(std::string_view text);

// Why keyword, as read, is no keyword at all: a character other than a space before it, a
// space between it and its "[", a byte-order mark, a quote left by a comma inside a name.
// Empty when the keyword has a keyword's form.
std::string keywordFormFault(const CString& keyword);

// Why a reader of parent (as "GEOGCS") cannot take keyword, with cursor standing at it;
// accepted lists the keywords it takes (as "DATUM, PRIMEM or UNIT").
std::string unexpectedElementReason(const CString& keyword, const CString& cursor,
                                    const char* parent, const std::string& accepted);

}  // namespace prjcursor
