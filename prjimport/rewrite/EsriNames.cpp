#include "rewrite/EsriNames.h"

#include <cstddef>
#include <cstdint>

namespace prjimport {
namespace {

// What each byte is in a name's key: a letter in lower case, a digit as it is, and 0 for
// every other byte, which the key leaves out. One look a byte.
struct KeyBytes {
  char of[256] = {};
  constexpr KeyBytes() {
    for (int c = '0'; c <= '9'; ++c) of[c] = static_cast<char>(c);
    for (int c = 'a'; c <= 'z'; ++c) of[c] = static_cast<char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) of[c] = static_cast<char>(c - 'A' + 'a');
  }
};
constexpr KeyBytes kKeyBytes;

char keyByte(char c) { return kKeyBytes.of[static_cast<unsigned char>(c)]; }

using Rule = EsriMethod::Rule;

// The parameters that OGC's names of the azimuthal and conic methods call "of center" and
// ESRI calls of origin and the central meridian.
constexpr ParameterRename kCenterAsOrigin[] = {{"latitude_of_center", "Latitude_Of_Origin"},
                                               {"longitude_of_center", "Central_Meridian"}};
// The parameters that OGC calls of origin and ESRI, for these methods, of center.
constexpr ParameterRename kOriginAsCenter[] = {{"latitude_of_origin", "Latitude_Of_Center"},
                                               {"central_meridian", "Longitude_Of_Center"}};
constexpr ParameterRename kCenterMeridian[] = {{"longitude_of_center", "Central_Meridian"}};
constexpr ParameterRename kPolarVariantA[] = {{"longitude_of_origin", "Central_Meridian"}};
constexpr ParameterRename kPolarVariantB[] = {
    {"longitude_of_origin", "Central_Meridian"},
    {"latitude_of_standard_parallel", "Standard_Parallel_1"}};

}  // namespace

const std::vector<EsriMethod>& esriMethodTable() {
  // Made on first use, not at start-up: a run that reads no file a second time never asks.

  // OGC's names as GDAL and the tools built on it write them, EPSG's method names, and
  // Esri's newer names of methods its older writers name otherwise.
  static const std::vector<EsriMethod> table = {
      {"Lambert_Conformal_Conic_1SP", "Lambert_Conformal_Conic", Rule::OneParallel, {}},
      {"Lambert Conic Conformal (1SP)", "Lambert_Conformal_Conic", Rule::OneParallel, {}},
      {"Lambert_Conformal_Conic_2SP", "Lambert_Conformal_Conic", Rule::Names, {}},
      {"Lambert Conic Conformal (2SP)", "Lambert_Conformal_Conic", Rule::Names, {}},
      {"Mercator_1SP", "Mercator", Rule::Names, {}},
      {"Mercator (variant A)", "Mercator", Rule::Names, {}},
      {"Mercator_2SP", "Mercator", Rule::Names, {}},
      {"Mercator (variant B)", "Mercator", Rule::Names, {}},
      {"Polar_Stereographic", "Stereographic", Rule::PolarByLatitude, {}},
      {"Polar_Stereographic_Variant_A", "Stereographic", Rule::PolarByLatitude, kPolarVariantA},
      {"Polar Stereographic (variant A)", "Stereographic", Rule::PolarByLatitude, {}},
      {"Polar_Stereographic_Variant_B", "Stereographic", Rule::PolarByLatitude, kPolarVariantB},
      {"Polar Stereographic (variant B)", "Stereographic", Rule::PolarByLatitude, {}},
      {"Albers_Conic_Equal_Area", "Albers", Rule::Names, kCenterAsOrigin},
      {"Albers Equal Area", "Albers", Rule::Names, {}},
      {"Lambert_Azimuthal_Equal_Area", "Lambert_Azimuthal_Equal_Area", Rule::Names,
       kCenterAsOrigin},
      {"Azimuthal_Equidistant", "Azimuthal_Equidistant", Rule::Names, kCenterAsOrigin},
      {"Equidistant_Conic", "Equidistant_Conic", Rule::Names, kCenterAsOrigin},
      {"Orthographic", "Orthographic", Rule::Names, kOriginAsCenter},
      {"Gnomonic", "Gnomonic", Rule::Names, kOriginAsCenter},
      {"Sinusoidal", "Sinusoidal", Rule::Names, kCenterMeridian},
      {"Robinson", "Robinson", Rule::Names, kCenterMeridian},
      {"Miller_Cylindrical", "Miller_Cylindrical", Rule::Names, kCenterMeridian},
      {"VanDerGrinten", "Van_der_Grinten_I", Rule::Names, {}},
      {"Transverse Mercator", "Transverse_Mercator", Rule::Names, {}},
      {"Gauss-Kruger", "Gauss_Kruger", Rule::Names, {}},
  };
  return table;
}

bool looselyEqual(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    while (i < a.size() && keyByte(a[i]) == 0) ++i;
    while (j < b.size() && keyByte(b[j]) == 0) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (keyByte(a[i]) != keyByte(b[j])) return false;
    ++i;
    ++j;
  }
}

std::string looseKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (const char c : name)
    if (const char k = keyByte(c); k != 0) key += k;
  return key;
}

std::size_t looseHash(std::string_view name) {
  // FNV-1a over the key's bytes.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name)
    if (const char k = keyByte(c); k != 0) {
      hash ^= static_cast<unsigned char>(k);
      hash *= 1099511628211ULL;
    }
  return static_cast<std::size_t>(hash);
}

const EsriMethod* esriMethodFor(std::string_view written) {
  const std::vector<EsriMethod>& table = esriMethodTable();
  // The table's names hashed once, in its order: a lookup compares names of its hash only.
  static const std::vector<std::size_t> hashes = [&table] {
    std::vector<std::size_t> made;
    made.reserve(table.size());
    for (const EsriMethod& method : table) made.push_back(looseHash(method.written));
    return made;
  }();
  const std::size_t hash = looseHash(written);
  for (std::size_t i = 0; i < hashes.size(); ++i)
    if (hashes[i] == hash && looselyEqual(table[i].written, written)) return &table[i];
  return nullptr;
}

}  // namespace prjimport
