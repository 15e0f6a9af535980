// A small input made into one large enough to reach the readers' limits: the node limit of
// the WKT tree, the refill of the file buffers, the size limit of an input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzzsupport {

struct Expansion {
  std::string text;      // the large input
  std::size_t maxBytes;  // the size limit to read it within: near text's size, or far above
};

// The input's first byte chooses the size (its low four bits, one of sizes at either side of
// the limits) and the limit (its next two bits); the rest is HEAD \x1f FRAGMENT \x1f TAIL,
// or HEAD \x1f FRAGMENT, or FRAGMENT alone. The text is HEAD, then FRAGMENT again and again
// (the last time cut) until TAIL makes it the size chosen, then TAIL. An empty FRAGMENT
// gives HEAD and TAIL alone.
Expansion expand(std::string_view input);

}  // namespace fuzzsupport
