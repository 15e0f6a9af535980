// The catalogue systems that a file's own names name: what ranks first, among the systems
// that lie equally near a file, those the file calls by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/GeoCoorSys.h"
#include "hostref/CatalogueImage.h"

namespace hostref {

// The fields of a file whose name may name a system, one bit each.
enum NamingField : uint8_t {
  kNamedByGeogcs = 1,
  kNamedByDatum = 2,
  kNamedBySpheroid = 4,
};

// Which catalogue systems and datums the names of a file name. A name names a system when a
// name or alias of the system, or of its datum, reads (see plainName) as a run of whole words
// of the name: "D_Mine_WGS84" names the datum WGS 84 by its alias "WGS84".
class FileNames {
 public:
  // The names of g's GEOGCS, datum and spheroid, looked up in the installed catalogue.
  explicit FileNames(const GeoCoorSys& g);

  // The fields (NamingField bits) whose names name a geographic system, by its own names or
  // by those of its datum.
  uint8_t naming(const image::Geographic& system) const;
  // The same for a projected row: those of its geographic system.
  uint8_t naming(const image::Projected& system) const;
  // How many fields name the system: more ranks first.
  static int weight(uint8_t fields);
  // The fields as a summary lists them, with the file's names: "DATUM \"D_Mine_WGS84\"".
  std::string describe(uint8_t fields) const;

 private:
  static uint8_t of(const std::vector<std::pair<int32_t, uint8_t>>& named, int32_t code);
  void lookUp(std::string_view name, int bit, bool dropDatumPrefix);

  std::string names_[3];                                 // by bit of NamingField
  std::vector<std::pair<int32_t, uint8_t>> datums_;      // code, fields
  std::vector<std::pair<int32_t, uint8_t>> geographic_;  // code, fields
};

}  // namespace hostref
