#include "Expansion.h"

#include <iterator>

namespace fuzzsupport {
namespace {

// Sizes at either side of the file reader's first room for a stream (4 KiB) and of the
// framework's file buffer (64 KiB), and beyond; a tree of one node every two bytes passes
// its 10,000-node limit from 20,000 bytes on.
constexpr std::size_t kSizes[] = {4095,  4096,  4097,   8192,   20000,  40000,  65535,  65536,
                                  65537, 69632, 100000, 131072, 131073, 200000, 262144, 300000};

}  // namespace

Expansion expand(std::string_view input) {
  Expansion result{std::string(), 0};
  if (input.empty()) return result;
  const auto choice = static_cast<unsigned char>(input[0]);
  input.remove_prefix(1);
  const std::size_t size = kSizes[choice & 0x0Fu];
  std::string_view head;
  std::string_view fragment = input;
  std::string_view tail;
  if (const std::size_t first = input.find('\x1f'); first != std::string_view::npos) {
    head = input.substr(0, first);
    fragment = input.substr(first + 1);
    if (const std::size_t second = fragment.find('\x1f'); second != std::string_view::npos) {
      tail = fragment.substr(second + 1);
      fragment = fragment.substr(0, second);
    }
  }
  std::string& text = result.text;
  text.reserve(size > head.size() + tail.size() ? size : head.size() + tail.size());
  text.append(head);
  if (!fragment.empty()) {
    while (text.size() + tail.size() < size) {
      const std::size_t room = size - tail.size() - text.size();
      text.append(fragment.substr(0, room));
    }
  }
  text.append(tail);
  switch ((choice >> 4) & 0x03u) {
    case 0:
      result.maxBytes = text.size() - (text.empty() ? 0 : 1);
      break;
    case 1:
      result.maxBytes = text.size();
      break;
    case 2:
      result.maxBytes = text.size() + 1;
      break;
    default:
      result.maxBytes = std::size_t{64} << 20;
      break;
  }
  return result;
}

}  // namespace fuzzsupport
