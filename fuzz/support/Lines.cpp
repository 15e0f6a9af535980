/*
 * Measures the lines of a text in bytes under two line-end conventions, and tests a line and
 * column against such lengths; the caller must pick the convention of the reader that named the
 * place.
 */
#include "Lines.h"

namespace fuzzsupport {

std::vector<std::size_t> lineLengths(std::string_view text) {
  std::vector<std::size_t> lengths;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Only a "\r" before a "\n" is dropped: "a\r\nb\r" gives 1 and 2.
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lengths.push_back(line.size());
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lengths;
}

std::vector<std::size_t> lineLengthsAtAnyEnd(std::string_view text) {
  std::vector<std::size_t> lengths;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    lengths.push_back(end == std::string_view::npos ? text.size() : end);
    if (end == std::string_view::npos) break;
    // Without this, "a\r\nb" would give 1, 0, 1 instead of 1, 1.
    const bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (pair ? 2 : 1));
  }
  return lengths;
}

bool placeInside(const std::vector<std::size_t>& lengths, long long line, long long column) {
  if (line < 1 || column < 1) return false;
  const std::size_t lineCount = lengths.empty() ? 1 : lengths.size();
  if (static_cast<unsigned long long>(line) > lineCount) return false;
  const std::size_t length = lengths.empty() ? 0 : lengths[static_cast<std::size_t>(line - 1)];
  // A line of 3 bytes takes columns 1 to 4.
  return static_cast<unsigned long long>(column) <= length + 1;
}

}  // namespace fuzzsupport
