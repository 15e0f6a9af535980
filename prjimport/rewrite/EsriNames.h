// The names ESRI gives the projection methods and parameters that other writers of WKT
// name otherwise: facts from PROJ's database and Esri's published lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prjimport {

// A parameter name as another writer gives it, and ESRI's for the same parameter.
struct ParameterRename {
  std::string_view written;
  std::string_view esri;
};

// The renames of one method: a run of a table that lives as long as the program.
class ParameterRenames {
 public:
  constexpr ParameterRenames() = default;
  template <std::size_t N>
  constexpr ParameterRenames(const ParameterRename (&renames)[N])  // a table, whole
      : first_(renames), count_(N) {}
  const ParameterRename* begin() const { return first_; }
  const ParameterRename* end() const { return first_ + count_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  const ParameterRename* first_ = nullptr;
  std::size_t count_ = 0;
};

// A method as another writer names it, and how ESRI writes the same method.
struct EsriMethod {
  // What ESRI's form needs beyond new names.
  enum class Rule {
    Names,            // only the names change
    OneParallel,      // the latitude of origin is also ESRI's Standard_Parallel_1
    PolarByLatitude,  // a pole as origin is Stereographic; a standard parallel, one of the
                      // polar variants by its sign
  };
  std::string_view written;  // as other writers name it
  std::string_view esri;     // ESRI's name; for PolarByLatitude, that of a pole as origin
  Rule rule = Rule::Names;
  ParameterRenames parameters;  // names that differ beyond letter case
};

// The method named written (compared ignoring letter case and all but letters and
// digits), or null when ESRI names it the same or the table does not know it.
const EsriMethod* esriMethodFor(std::string_view written);

// Whether two names are the same but for letter case and characters other than letters
// and digits ("Transverse Mercator", "transverse_mercator").
bool looselyEqual(std::string_view a, std::string_view b);

// The letters and digits of a name, in lower case ("transversemercator"): two names are
// looselyEqual exactly when their keys are equal, so a name compared with many is keyed once.
std::string looseKey(std::string_view name);

// A hash of a name's key, made without building the key: names that are looselyEqual hash
// alike, so names whose hashes differ need no comparison.
std::size_t looseHash(std::string_view name);

// Every row, for the README and tests.
const std::vector<EsriMethod>& esriMethodTable();

}  // namespace prjimport
