// Built by two tests, once as written and once with SWAPPED: an image's index assigned the
// rows of another index of the same table must not build, the right rows must.
#include "hostref/CatalogueImage.h"

namespace {

const hostref::image::RowAt<hostref::image::Projected, hostref::image::ByCode> kByCode[] = {{0}};

}  // namespace

void assignIndexes(hostref::CatalogueImage& image) {
#ifdef SWAPPED
  image.bucketRows = {kByCode, 1};
#else
  image.projectedByCode = {kByCode, 1};
#endif
}
