// What a conversion can tell beyond its true or false result: why and where it failed,
// and what it left unread.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Why a conversion gave false, and where in the file the reader stood when it did.
struct PrjReadFailure {
  // What kind of fault the reason describes.
  enum class Kind {
    Text,               // the text does not have the accepted form
    Value,              // a value is unusable (not finite, out of range, not held by the type)
    Missing,            // an element or a record the system needs is absent
    UnknownProjection,  // the projection is not one of the host's
  };
  int line = 1;            // 1-based line of the file
  int column = 1;          // 1-based column within that line, in bytes
  Kind kind = Kind::Text;  // the kind of fault
  std::string reason;      // what failed, in words a user understands
};

// The numbers a GEOGCS taken whole from the catalogue writes, which the conversion did not
// use; each is empty when the file does not write it as the reader would have read it.
struct PrjWrittenGeographic {
  std::optional<double> semiMajorAxis;      // metres
  std::optional<double> inverseFlattening;  // 0 for a sphere
  std::optional<double> primeMeridian;      // in the file's angular unit
  std::optional<double> unitAngle;          // radians per unit
};

// Filled by the reporting LoadArcPrj; empty when there was nothing to say.
struct PrjReadReport {
  std::optional<PrjReadFailure> failure;  // set exactly when the result is false
  std::vector<std::string> notes;         // what a successful read did not look at
  // Set when a successful read took its GEOGCS whole from the catalogue by name.
  std::optional<PrjWrittenGeographic> wholeSystemValues;
};
