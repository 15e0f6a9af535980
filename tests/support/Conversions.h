// One conversion of a text through LoadArcPrj, and the check that a text is rejected.
#pragma once

#include <string>

#include "PrjReadReport.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

namespace testsupport {

// What LoadArcPrj made of a text.
struct Converted {
  bool ok;
  GeoCoorSys geo;
  PrjCoorSys prj;
};

// Runs LoadArcPrj on text, with both objects first filled with junk, so a test sees what
// the call left in every field.
Converted convertText(const std::string& text);

// What the reporting LoadArcPrj made of a text, and what it reported.
struct Reported {
  bool ok;
  GeoCoorSys geo;
  PrjCoorSys prj;
  PrjReadReport report;
};

// Runs the reporting LoadArcPrj on text.
Reported reportText(const std::string& text);

// Checks that LoadArcPrj gives false for text and leaves both objects reset; what names
// the case in a failure.
void expectRejected(const std::string& text, const std::string& what);

}  // namespace testsupport
