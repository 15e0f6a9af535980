// The fixed table between ESRI projection names and the host's projection type codes.
// Both directions walk it from the first row and take the first match, so for a code two
// rows share, the earlier row names it.
#include "ArcPrjConvertor.h"

#include <array>
#include <iterator>
#include <string_view>

#include "prjcommon/AsciiCase.h"

const tagNameCode ArcPrjConvertor::prjTypeArc[] = {
    {"Albers", 1},
    {"Azimuthal_Equidistant", 2},
    {"Cylindrical_Equal_Area", 5},
    {"Eckert_IV", 3},
    {"Eckert_VI", 4},
    {"Equidistant_Conic", 6},
    {"Gall_Stereographic", 8},
    {"Gauss_Kruger", 0},
    {"Gnomonic", 9},
    {"Hammer_Aitoff", 11},
    {"Lambert_Azimuthal_Equal_Area", 14},
    {"Lambert_Conformal_Conic", 15},
    {"Mercator", 16},
    {"Miller_Cylindrical", 17},
    {"Mollweide", 18},
    {"Orthographic", 20},
    {"Polyconic", 22},
    {"Robinson", 23},
    {"Sinusoidal", 24},
    {"Stereographic", 25},
    {"Stereographic_North_Pole", 21},
    {"Stereographic_South_Pole", 21},
    {"Transverse_Mercator", 0},
    {"Van_der_Grinten_I", 10},
};

CString ArcPrjConvertor::GetNameCode(int32_t code) {
  CString name;
  for (int row = 0; row < sizePrjArc; ++row) {
    if (prjTypeArc[row].code == code) {
      name = prjTypeArc[row].name;
      break;
    }
  }
  return name;
}

bool ArcPrjConvertor::GetCodeOfName(const CString& name, int32_t& code) {
  // The rows' names, measured once, so that a row of another length is passed at once.
  static const std::array<std::string_view, sizePrjArc> names = [] {
    std::array<std::string_view, sizePrjArc> measured;
    for (int row = 0; row < sizePrjArc; ++row) measured[row] = prjTypeArc[row].name;
    return measured;
  }();
  for (int row = 0; row < sizePrjArc; ++row) {
    if (prjcommon::asciiEqualIgnoringCase(name.View(), names[row])) {
      code = prjTypeArc[row].code;
      return true;
    }
  }
  return false;
}

const tagNameCode* ArcPrjConvertor::GetNameTable(int& rowCount) {
  // A row added or lost by mistake must not leave the lookups walking a different count.
  static_assert(std::size(prjTypeArc) == sizePrjArc, "sizePrjArc must count every row");
  rowCount = sizePrjArc;
  return prjTypeArc;
}
