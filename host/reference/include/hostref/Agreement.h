// When two values of a definition count as the same for identification.
//
// The bounds are those under which every definition that PROJ or any release of Esri's
// lists gives of a system still finds it, far below the distance between two distinct
// systems of the catalogue (the README gives both figures).
#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "host/CatalogueRecords.h"
#include "prjcommon/AsciiCase.h"

namespace hostref {

constexpr double kLinearToleranceMetres = 0.005;  // false eastings and northings
constexpr double kAngleToleranceDegrees = 1e-7;   // longitudes, latitudes, azimuths
constexpr double kScaleTolerance = 7.5e-8;        // scale factors
constexpr double kRelativeTolerance = 1e-9;       // units, of the larger (or of 1)

// Two unit factors (or other plain values) agree within kRelativeTolerance.
inline bool agree(double a, double b) {
  return std::fabs(a - b) <= kRelativeTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

constexpr double kRadiansPerDegree = 0.017453292519943295;  // the angular unit of the bounds

// How many degrees two prime meridians lie apart, each in its own angular unit (radians per
// unit).
inline double primeMeridianDegreesApart(double a, double unitA, double b, double unitB) {
  return std::fabs(a * unitA - b * unitB) / kRadiansPerDegree;
}

// Two prime meridians, each in its own angular unit (radians per unit), agree.
inline bool primeMeridiansAgree(double a, double unitA, double b, double unitB) {
  return std::fabs(a * unitA - b * unitB) <= kAngleToleranceDegrees * kRadiansPerDegree;
}

// Two catalogue geographic systems (the host's records or the image's rows) have the same
// definition: the same datum, and prime meridians and units that agree.
template <class Record>
bool sameGeographicDefinition(const Record& a, const Record& b) {
  return a.datumCode == b.datumCode && agree(a.unitAngle, b.unitAngle) &&
         primeMeridiansAgree(a.primeMeridian, a.unitAngle, b.primeMeridian, b.unitAngle);
}

// What a projection parameter measures, as its name tells.
enum class ParameterKind { Linear, Scale, Angle };

inline ParameterKind kindOfParameter(std::string_view name) {
  const auto contains = [&](std::string_view part) {
    return std::search(name.begin(), name.end(), part.begin(), part.end(),
                       [](char x, char y) { return prjcommon::asciiLower(x) == y; }) != name.end();
  };
  if (contains("easting") || contains("northing")) return ParameterKind::Linear;
  if (contains("scale")) return ParameterKind::Scale;
  return ParameterKind::Angle;
}

// Two values of a parameter of that kind agree; linear ones are in units of metresPerUnit.
inline bool parameterValuesAgree(ParameterKind kind, double a, double b, double metresPerUnit) {
  switch (kind) {
    case ParameterKind::Linear:
      return std::fabs(a - b) * metresPerUnit <= kLinearToleranceMetres;
    case ParameterKind::Scale:
      return std::fabs(a - b) <= kScaleTolerance;
    case ParameterKind::Angle:
      return std::fabs(a - b) <= kAngleToleranceDegrees;
  }
  return false;
}

// How many bounds of its kind two values of a parameter lie apart (0 when equal); linear ones
// are in units of metresPerUnit and count in metres on the ground.
inline double boundsApart(ParameterKind kind, double a, double b, double metresPerUnit) {
  switch (kind) {
    case ParameterKind::Linear:
      return std::fabs(a - b) * metresPerUnit / kLinearToleranceMetres;
    case ParameterKind::Scale:
      return std::fabs(a - b) / kScaleTolerance;
    case ParameterKind::Angle:
      return std::fabs(a - b) / kAngleToleranceDegrees;
  }
  return 0.0;
}

// How many bounds of agree() two plain values lie apart.
inline double relativeBoundsApart(double a, double b) {
  return std::fabs(a - b) / (kRelativeTolerance * std::max({1.0, std::fabs(a), std::fabs(b)}));
}

// How a projection type's values compare: the kind of each, and where the two standard
// parallels of a conic stand (-1 for other types).
struct TypeAgreement {
  explicit TypeAgreement(const tagPrjTypeTable& type);
  int count;                                     // values of the type
  ParameterKind kind[kMaxProjectionParameters];  // of each value
  int firstParallel = -1;
  int secondParallel = -1;
};

// Two lists of values of one projection type agree, each against each. For the conics, the
// two standard parallels agree as an unordered pair.
bool parametersAgree(const TypeAgreement& type, const double* a, const double* b,
                     double metresPerUnit);

// Whether a's values compare with b's with the two standard parallels exchanged: a conic
// whose parallels agree as a pair only that way, or differ fewer that way. Describing what
// differs then sets each parallel against the other's value.
bool parallelsExchanged(const TypeAgreement& type, const double* a, const double* b,
                        double metresPerUnit);

// One value differs beyond the bound of its kind, for describing what differs.
inline bool valueDiffers(const TypeAgreement& type, int index, double a, double b,
                         double metresPerUnit) {
  return !parameterValuesAgree(type.kind[index], a, b, metresPerUnit);
}

}  // namespace hostref
