/*
 * Rewrites a WKT string by scanning its characters, without building a tree. Line breaking and
 * rounding track quotes, so quoted names pass through unchanged. Reversing instead searches for
 * PARAMETER[ and takes each element to end at the next closing bracket.
 */
#include "WktVariants.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testsupport {

std::string prettyPrinted(const std::string& wkt) {
  std::string out;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < wkt.size(); ++i) {
    const char c = wkt[i];
    out += c;
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '[') ++depth;
    if (c == ']') --depth;
    // Breaks only before a letter, so the two numbers of a SPHEROID stay on its line.
    if (c == ',' && i + 1 < wkt.size() && std::isalpha(static_cast<unsigned char>(wkt[i + 1])))
      out += "\r\n" + std::string(4 * static_cast<std::size_t>(depth), ' ');
  }
  return out + "\r\n";
}

std::string parametersReversed(const std::string& wkt) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // begin, length
  for (std::size_t at = wkt.find("PARAMETER["); at != std::string::npos;
       at = wkt.find("PARAMETER[", at + 1))
    spans.emplace_back(at, wkt.find(']', at) + 1 - at);
  std::string out = wkt.substr(0, spans.empty() ? wkt.size() : spans.front().first);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // Elements swap places while the text between them stays put: A, B, C become C, B, A with the
    // same separators.
    const auto& from = spans[spans.size() - 1 - i];
    out += wkt.substr(from.first, from.second);
    const std::size_t gapBegin = spans[i].first + spans[i].second;
    const std::size_t gapEnd = i + 1 < spans.size() ? spans[i + 1].first : wkt.size();
    out += wkt.substr(gapBegin, gapEnd - gapBegin);
  }
  return out;
}

std::string numbersRounded(const std::string& wkt, int significantDigits) {
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < wkt.size();) {
    const char c = wkt[i];
    if (c == '"') quoted = !quoted;
    const bool startsNumber = !quoted && (std::isdigit(static_cast<unsigned char>(c)) || c == '-');
    // Only a number right after a comma is rounded; with 6 digits, 298.257223563 becomes 298.257.
    // The rest is copied one character at a time.
    if (!startsNumber || i == 0 || wkt[i - 1] != ',') {
      out += c;
      ++i;
      continue;
    }
    char* end = nullptr;
    const double value = std::strtod(wkt.c_str() + i, &end);
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
    out += text;
    i = static_cast<std::size_t>(end - wkt.c_str());
  }
  return out;
}

}  // namespace testsupport
