// The catalogue's projected rows found by the value they hold at one position, through the
// image's index of values (valueRuns, valueRows).
#pragma once

#include <cstdint>
#include <vector>

#include "hostref/Agreement.h"
#include "hostref/CatalogueImage.h"

namespace hostref {

using RowsByValue = Rows<image::ValueRow>;

// The rows of projection type type whose value at position may agree with value under the
// bound of kind, the kind of that position (linear values in each row's own unit): every row
// that agrees, and perhaps a few beside them, as runs of the index (one a unit at a linear
// position), written into near, which is emptied first and keeps its storage, so that a
// caller asking often makes no allocation. A value that is not finite agrees with none.
void rowsNear(const CatalogueImage& image, int32_t type, int32_t position, double value,
              ParameterKind kind, std::vector<RowsByValue>& near);

}  // namespace hostref
