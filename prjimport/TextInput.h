// Inputs a host holds as bytes in memory (a page's files and pasted text, standard input),
// converted as the tool converts files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Conversion.h"
#include "WholeFile.h"

namespace prjimport {

// The conversion of an input that gave no text to convert; error says why (it cannot be
// read, it is too large, it is not a projection file).
Conversion unreadInput(std::string file, std::string error);

// Converts text, the bytes of file, as the tool converts a file it read whole: a text of
// more than maxBytes bytes is not converted and gets the tool's error for a file that large.
Conversion convertWithin(const std::string& file, std::string_view text,
                         std::size_t maxBytes = kDefaultMaxBytes);

}  // namespace prjimport
