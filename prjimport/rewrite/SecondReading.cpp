#include "rewrite/SecondReading.h"

#include "rewrite/EsriWriter.h"
#include "rewrite/WktTree.h"

namespace prjimport {

std::optional<EsriRewrite> secondReading(std::string_view text) {
  if (looksLikeWkt(text)) return rewriteWkt(text);
  return std::nullopt;
}

}  // namespace prjimport
