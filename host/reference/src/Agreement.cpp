/*
 * Decides whether two sets of projection parameter values describe the same projection. A
 * TypeAgreement is built from a projection type's parameter names, and parametersAgree and
 * parallelsExchanged then compare two value arrays through it, position by position, so both
 * arrays must follow that type's parameter order.
 */
#include "hostref/Agreement.h"

#include "prjcommon/AsciiCase.h"

namespace hostref {
namespace {

// Holds position swapI of a against swapJ of b and the reverse; passing -1 for both matches no
// position, so nothing is swapped.
bool eachAgrees(const TypeAgreement& type, const double* a, const double* b, double metresPerUnit,
                int swapI, int swapJ) {
  for (int i = 0; i < type.count; ++i) {
    const int j = i == swapI ? swapJ : i == swapJ ? swapI : i;
    if (valueDiffers(type, i, a[i], b[j], metresPerUnit)) return false;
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
    : count(std::min(type.parameterCount, kMaxProjectionParameters)), kind{} {
  for (int i = 0; i < count; ++i) kind[i] = kindOfParameter(type.parameterName[i].View());
  for (const ConicParallels& conic : kConicParallels) {
    if (conic.type != type.type) continue;
    firstParallel = indexOf(type, conic.first);
    secondParallel = indexOf(type, conic.second);
  }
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
  // Crossing must leave strictly fewer differences: parallels 30, 60 against 60, 30 differ twice
  // straight and not at all crossed, which gives true, while equal parallels tie and give false.
  return differ(i, j) + differ(j, i) < differ(i, i) + differ(j, j);
}

}  // namespace hostref
