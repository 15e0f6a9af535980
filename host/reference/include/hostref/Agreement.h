// When two values of a definition count as the same for identification.
//
// The bounds are those under which every definition that PROJ or any release of Esri's
// lists gives of a system still finds it, far below the distance between two distinct
// systems of the catalogue (the README gives both figures). prjimport --agreement-rules
// prints the bounds and the tables below; the catalogue generator reads them from there.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/CatalogueRecords.h"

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

// What a projection parameter measures.
enum class ParameterKind { Linear, Scale, Angle };

// The bound within which two values of a kind agree: metres on the ground (Linear), a plain
// number (Scale) or degrees (Angle).
constexpr double boundOf(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Linear:
      return kLinearToleranceMetres;
    case ParameterKind::Scale:
      return kScaleTolerance;
    case ParameterKind::Angle:
      return kAngleToleranceDegrees;
  }
  return 0.0;
}

// A parameter name of the host's projection records and what it measures.
struct ParameterKindRow {
  const char* name;  // compared ignoring case
  ParameterKind kind;
};

// What the parameters of ESRI's projections measure, by name, each spelt as ESRI writes it.
inline constexpr ParameterKindRow kParameterKinds[] = {
    {"False_Easting", ParameterKind::Linear},
    {"False_Northing", ParameterKind::Linear},
    {"Scale_Factor", ParameterKind::Scale},
    {"X_Scale", ParameterKind::Scale},
    {"Y_Scale", ParameterKind::Scale},
    {"Central_Meridian", ParameterKind::Angle},
    {"Longitude_Of_Origin", ParameterKind::Angle},
    {"Longitude_Of_Center", ParameterKind::Angle},
    {"Latitude_Of_Origin", ParameterKind::Angle},
    {"Latitude_Of_Center", ParameterKind::Angle},
    {"Central_Parallel", ParameterKind::Angle},
    {"Standard_Parallel_1", ParameterKind::Angle},
    {"Standard_Parallel_2", ParameterKind::Angle},
    {"Pseudo_Standard_Parallel_1", ParameterKind::Angle},
    {"Azimuth", ParameterKind::Angle},
    {"Rectified_Grid_Angle", ParameterKind::Angle},
    {"XY_Plane_Rotation", ParameterKind::Angle},
    {"Longitude_Of_1st_Point", ParameterKind::Angle},
    {"Latitude_Of_1st_Point", ParameterKind::Angle},
    {"Longitude_Of_2nd_Point", ParameterKind::Angle},
    {"Latitude_Of_2nd_Point", ParameterKind::Angle},
};

// The kind of a parameter the table does not name. Its bound, 1e-7, is all but exact for a
// height, a shift or an option number, so such a value never agrees by rounding alone.
constexpr ParameterKind kUnlistedParameterKind = ParameterKind::Angle;

// What the parameter of that name measures: its row of kParameterKinds, ignoring case, else
// kUnlistedParameterKind.
ParameterKind kindOfParameter(std::string_view name);

// A projection type whose two standard parallels agree as an unordered pair, and the names
// of those two parameters.
struct ConicParallels {
  int32_t type;       // projection type code
  const char* first;  // the parameter names of the two parallels
  const char* second;
};

// Albers, Equidistant_Conic and Lambert_Conformal_Conic.
inline constexpr ConicParallels kConicParallels[] = {
    {1, "Standard_Parallel_1", "Standard_Parallel_2"},
    {6, "Standard_Parallel_1", "Standard_Parallel_2"},
    {15, "Standard_Parallel_1", "Standard_Parallel_2"},
};

// A projection type whose record holds two names of one value, a longitude or a latitude of
// its centre: a file writes one of the two, and the other stays 0.
struct CentreNames {
  int32_t type;       // projection type code
  const char* first;  // the parameter names of the one value
  const char* second;
};

// Lambert_Azimuthal_Equal_Area's centre, of origin or of center.
inline constexpr CentreNames kCentreNames[] = {
    {14, "Central_Meridian", "Longitude_Of_Center"},
    {14, "Latitude_Of_Origin", "Latitude_Of_Center"},
};

// The one value that the two names of a centre hold: the one other than 0, or 0 when both
// are; nullopt when both are other than 0, which is two values.
inline std::optional<double> centreValue(double first, double second) {
  if (first == 0.0) return second;
  if (second == 0.0) return first;
  return std::nullopt;
}

// Two values of a parameter of that kind agree; linear ones are in units of metresPerUnit.
inline bool parameterValuesAgree(ParameterKind kind, double a, double b, double metresPerUnit) {
  const double apart = std::fabs(a - b) * (kind == ParameterKind::Linear ? metresPerUnit : 1.0);
  return apart <= boundOf(kind);
}

// How many bounds of its kind two values of a parameter lie apart (0 when equal); linear ones
// are in units of metresPerUnit and count in metres on the ground.
inline double boundsApart(ParameterKind kind, double a, double b, double metresPerUnit) {
  const double apart = std::fabs(a - b) * (kind == ParameterKind::Linear ? metresPerUnit : 1.0);
  return apart / boundOf(kind);
}

// How many bounds of agree() two plain values lie apart.
inline double relativeBoundsApart(double a, double b) {
  return std::fabs(a - b) / (kRelativeTolerance * std::max({1.0, std::fabs(a), std::fabs(b)}));
}

// How a projection type's values compare: the kind of each, where the two standard
// parallels of a conic stand (-1 for other types), and which positions are two names of one
// centre.
struct TypeAgreement {
  explicit TypeAgreement(const tagPrjTypeTable& type);
  int count;                                     // values of the type
  ParameterKind kind[kMaxProjectionParameters];  // of each value
  int firstParallel = -1;
  int secondParallel = -1;
  int otherName[kMaxProjectionParameters];  // the position of the centre's other name, or -1
};

// The two values that position index compares, of a and b.
struct ComparedValues {
  bool compared;  // false at the second name of a centre compared at its first
  double a;
  double b;
};

// What position index compares: its own two values; at a centre for which a and b each hold
// one value (see centreValue), those at the first of its two names and nothing at the second.
ComparedValues comparedValues(const TypeAgreement& type, int index, const double* a,
                              const double* b);

// Two lists of values of one projection type agree, each against each. For the conics, the
// two standard parallels agree as an unordered pair; the two names of a centre agree as one
// value when each list holds one.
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
