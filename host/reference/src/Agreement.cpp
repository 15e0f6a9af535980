#include "Agreement.h"

namespace hostref {
namespace {

constexpr int32_t kAlbers = 1;
constexpr int32_t kEquidistantConic = 6;
constexpr int32_t kLambertConformalConic = 15;

bool eachAgrees(const tagPrjTypeTable& type, const double* a, const double* b, double metresPerUnit,
                int swapI, int swapJ) {
  for (int i = 0; i < type.parameterCount; ++i) {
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

bool parametersAgree(const tagPrjTypeTable& type, const double* a, const double* b,
                     double metresPerUnit) {
  if (eachAgrees(type, a, b, metresPerUnit, -1, -1)) return true;
  if (type.type != kAlbers && type.type != kEquidistantConic && type.type != kLambertConformalConic)
    return false;
  // A conic with its two standard parallels exchanged is the same projection.
  const int first = indexOf(type, "Standard_Parallel_1");
  const int second = indexOf(type, "Standard_Parallel_2");
  return first >= 0 && second >= 0 && eachAgrees(type, a, b, metresPerUnit, first, second);
}

}  // namespace hostref
