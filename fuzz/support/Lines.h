// The lines of a file as the converter reads them, and places in them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// The bytes of each line: split at "\n", the "\r" of a "\r\n" dropped, no line after a
// final "\n".
std::vector<std::size_t> lineLengths(std::string_view text);

// The same, a line ending at each "\r\n", "\r" or "\n": how the keyword format's reader
// counts lines, since such files come from systems of all three line ends.
std::vector<std::size_t> lineLengthsAtAnyEnd(std::string_view text);

// Whether line and column (from 1, the column in bytes) are a place of text: a line of it,
// or line 1 of an empty text, and a column within that line or just after its end.
bool placeInside(const std::vector<std::size_t>& lengths, long long line, long long column);

}  // namespace fuzzsupport
