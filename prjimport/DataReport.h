// The data check of a file as each output writes it: the JSON "data" member, the summary's
// lines, the tables' verdict.
#pragma once

#include <string>

#include "Conversion.h"
#include "DataCheck.h"
#include "JsonWriter.h"

namespace prjimport {

// The "data" member's value.
void writeDataJson(JsonWriter& json, const DataCheck& data);

// The summary's lines of the check: the box and the verdict, the warning, why a system of
// the same definition comes first, the candidates.
std::string dataSummary(const DataCheck& data);

// The summary of a shapefile without a .prj: its name, then its lines.
std::string shapefileSummary(const Conversion& conversion);

// The tables' verdict: "yes" (the data lies within the area of use), "no", or empty.
std::string dataFitsText(const Conversion& conversion);

}  // namespace prjimport
