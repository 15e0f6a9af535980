// Whether the system a file names for itself is the system its definition was found to be.
#pragma once

#include <cstdint>
#include <string>

#include "rewrite/EsriRewrite.h"

namespace prjimport {

// What the file's own name for its system says of the system found.
struct ClaimCheck {
  enum class Verdict {
    SameSystem,      // the claimed code is the system found
    SameDefinition,  // another code of the very definition found
    Differs,         // a catalogue system whose definition is not the file's
    NoneFound,       // a catalogue system, but the file's definition is none of the catalogue's
    Unknown,         // a code the catalogue does not hold
  };
  Verdict verdict = Verdict::Unknown;
  std::string claimed;  // as users write it: "EPSG:2913"
  // One sentence for the report, naming both systems where they differ; a warning unless
  // the verdict is SameSystem or SameDefinition.
  std::string text;
  bool warning() const {
    return verdict != Verdict::SameSystem && verdict != Verdict::SameDefinition;
  }
};

// Checks claim against the system the conversion found: found is the catalogue code the
// converter stored (-1 for none), projected whether the root was a PROJCS. Reads the
// installed catalogue.
ClaimCheck checkClaim(const SystemClaim& claim, int32_t found, bool projected);

}  // namespace prjimport
