/*
 * Decides whether two value lists of one projection type describe the same projection. The
 * TypeAgreement constructor works out once what the comparisons need: each position's kind, the
 * positions that are two names of one centre, and a conic's two parallels. parametersAgree walks
 * the values through comparedValues, while parallelsExchanged tells which order of the parallels
 * fits better. The lists a and b follow the type's parameter order and hold at least count values.
 */
#include "hostref/Agreement.h"

#include "prjcommon/AsciiCase.h"

namespace hostref {
namespace {

// swapI and swapJ are the positions read crosswise from b; -1 for both matches no position, so
// every value is compared in place.
bool eachAgrees(const TypeAgreement& type, const double* a, const double* b, double metresPerUnit,
                int swapI, int swapJ) {
  for (int i = 0; i < type.count; ++i) {
    if (i == swapI || i == swapJ) {
      if (valueDiffers(type, i, a[i], b[i == swapI ? swapJ : swapI], metresPerUnit)) return false;
      continue;
    }
    const ComparedValues values = comparedValues(type, i, a, b);
    if (values.compared && valueDiffers(type, i, values.a, values.b, metresPerUnit)) return false;
  }
  return true;
}

int indexOf(const tagPrjTypeTable& type, const char* name) {
  for (int i = 0; i < type.parameterCount; ++i)
    if (type.parameterName[i].CompareNoCase(name) == 0) return i;
  return -1;
}

}  // namespace

ParameterKind kindOfParameter(std::string_view name) {
  for (const ParameterKindRow& row : kParameterKinds)
    if (prjcommon::asciiEqualIgnoringCase(name, row.name)) return row.kind;
  return kUnlistedParameterKind;
}

TypeAgreement::TypeAgreement(const tagPrjTypeTable& type)
    : count(std::min(type.parameterCount, kMaxProjectionParameters)), kind{}, otherName{} {
  for (int i = 0; i < count; ++i) kind[i] = kindOfParameter(type.parameterName[i].View());
  for (int& other : otherName) other = -1;
  for (const ConicParallels& conic : kConicParallels) {
    if (conic.type != type.type) continue;
    firstParallel = indexOf(type, conic.first);
    secondParallel = indexOf(type, conic.second);
  }
  for (const CentreNames& centre : kCentreNames) {
    if (centre.type != type.type) continue;
    const int first = indexOf(type, centre.first);
    const int second = indexOf(type, centre.second);
    // A pair counts only when both names stand at different positions below count; elsewhere
    // otherName stays -1.
    if (first < 0 || second < 0 || first >= count || second >= count || first == second) continue;
    otherName[first] = second;
    otherName[second] = first;
  }
}

ComparedValues comparedValues(const TypeAgreement& type, int index, const double* a,
                              const double* b) {
  const int other = type.otherName[index];
  if (other < 0) return {true, a[index], b[index]};
  const std::optional<double> oneOfA = centreValue(a[index], a[other]);
  const std::optional<double> oneOfB = centreValue(b[index], b[other]);
  if (!oneOfA || !oneOfB) return {true, a[index], b[index]};
  // The two positions hold one centre, so it is compared once, at the lower position.
  if (index > other) return {false, 0.0, 0.0};
  return {true, *oneOfA, *oneOfB};
}

bool parametersAgree(const TypeAgreement& type, const double* a, const double* b,
                     double metresPerUnit) {
  if (eachAgrees(type, a, b, metresPerUnit, -1, -1)) return true;
  // A conic with its two standard parallels exchanged is the same projection.
  return type.firstParallel >= 0 && type.secondParallel >= 0 &&
         eachAgrees(type, a, b, metresPerUnit, type.firstParallel, type.secondParallel);
}

bool parallelsExchanged(const TypeAgreement& type, const double* a, const double* b,
                        double metresPerUnit) {
  const int i = type.firstParallel;
  const int j = type.secondParallel;
  if (i < 0 || j < 0) return false;
  const auto differ = [&](int x, int y) {
    return valueDiffers(type, x, a[x], b[y], metresPerUnit) ? 1 : 0;
  };
  // With a = 30, 60 and b = 60, 30, crosswise gives 0 differences against 2 in place, so true; a
  // tie gives false.
  return differ(i, j) + differ(j, i) < differ(i, i) + differ(j, j);
}

}  // namespace hostref
