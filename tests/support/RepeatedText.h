// Texts of a given size made by repeating a piece, for hostile-input tests and benchmarks.
#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

// head, then unit as often as fits, then tail: at least size bytes unless size is below
// head and tail together.
inline std::string repeatToSize(const std::string& head, const std::string& unit,
                                const std::string& tail, std::size_t size) {
  std::string text = head;
  text.reserve(size + unit.size() + tail.size());
  while (text.size() + tail.size() < size) text += unit;
  return text + tail;
}

}  // namespace testsupport
