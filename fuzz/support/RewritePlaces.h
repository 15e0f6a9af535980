// Places the second reading names, checked against the text it read.
#pragma once

#include <string_view>
#include <vector>

#include "rewrite/EsriRewrite.h"
#include "rewrite/WktTree.h"
#include "support/Lines.h"

namespace fuzzsupport {

// Whether a place of the second reading is a place of its text. The WKT reader ends lines
// at "\n", as the converter does; the keyword format's reader at any line end.
class RewritePlaces {
 public:
  explicit RewritePlaces(std::string_view text)
      : lines_(prjimport::looksLikeWkt(text) ? lineLengths(text) : lineLengthsAtAnyEnd(text)) {}

  bool inside(const prjimport::TextPlace& place) const {
    return placeInside(lines_, place.line, place.column);
  }

 private:
  std::vector<std::size_t> lines_;
};

}  // namespace fuzzsupport
