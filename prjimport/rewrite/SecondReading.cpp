/*
 * Chooses one rewriter by how the text begins; WKT that rewriteWkt declines is not retried as
 * keywords.
 */
#include "rewrite/SecondReading.h"

#include "rewrite/ArcInfoKeywords.h"
#include "rewrite/EsriWriter.h"
#include "rewrite/WktTree.h"

namespace prjimport {

std::optional<EsriRewrite> secondReading(std::string_view text) {
  if (looksLikeWkt(text)) return rewriteWkt(text);
  return rewriteArcInfoKeywords(text);
}

}  // namespace prjimport
