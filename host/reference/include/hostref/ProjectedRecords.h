// The projected records of a catalogue, their further definitions and aliases, and what the
// catalogue says of each system, made from its image when first asked for.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/CatalogueRecords.h"
#include "hostref/CatalogueImage.h"

namespace hostref {

// Where a system may be used: a name and a box in degrees.
struct Area {
  std::string name;
  double south, west, north, east;  // degrees of latitude and longitude
};

// A system that replaces a deprecated one.
struct Replacement {
  std::string authority;  // "EPSG" or "ESRI"
  int32_t code = 0;       // the authority's code
  std::string name;       // the authority's name
};

// What a catalogue says of a system beyond its definition.
struct SystemInfo {
  std::string authority = "EPSG";       // whose code it is: "EPSG" or "ESRI"
  int32_t authorityCode = 0;            // the authority's own code (the catalogue code unless it
                                        // does not fit the converter's 16 bits)
  bool deprecated = false;              // the authority has withdrawn the code
  std::string name;                     // the authority's own name of the system
  std::optional<Area> area;             // its area of use, when the sources give one
  std::vector<Replacement> replacedBy;  // of a deprecated system, what replaces it
};

// Of a system, what ranks and names it among others, read from the image without making its
// SystemInfo: the same values its SystemInfo holds.
struct SystemStanding {
  bool deprecated = false;    // the authority has withdrawn the code
  bool esri = false;          // an ESRI code, else an EPSG one
  int32_t authorityCode = 0;  // the authority's own code
  std::string_view name;      // the authority's own name, in the image's text
};

// Makes each record from the image's rows when first asked for; what it has made stays,
// and stays where it is, until the catalogue goes. Safe to call from several threads.
class ProjectedRecords {
 public:
  // Reads the rows of image, which outlives this.
  void attach(const CatalogueImage& image) { image_ = &image; }

  // Every projected record in file order, then every further definition.
  const std::vector<tagPrjCoorSysTable>& all() const;
  // The projected record with this code (never a further definition), or null.
  const tagPrjCoorSysTable* byCode(int32_t code) const;
  // The records and further definitions on geographic systems of one definition class and
  // of one projection type, in catalogue order.
  const std::vector<tagPrjCoorSysTable>& of(int32_t geographicClass, int32_t type) const;
  // The image's rows of the same records, positions in image.projected.
  Rows<image::RowAt<image::Projected, image::InBucket>> rowsOf(int32_t geographicClass,
                                                               int32_t type) const;
  // The further names of a projected system, in file order.
  std::vector<std::string> aliasesOf(int32_t code) const;
  // What the catalogue says of a geographic or projected system, or null when the catalogue
  // has no such system.
  const SystemInfo* info(int32_t code, bool projected) const;
  // What ranks and names a geographic or projected system, read where the image holds it; none when
  // the catalogue has no such system (exactly when info gives null).
  std::optional<SystemStanding> standing(int32_t code, bool projected) const;
  // The first about record, in the image's order, of a system of this kind to which its
  // authority (ESRI when esri, else EPSG) gives authorityCode, or null when there is none.
  const image::About* aboutOfAuthority(int32_t authorityCode, bool projected, bool esri) const;

 private:
  // The row of the projected record with this code (never a further definition).
  std::optional<uint32_t> rowOf(int32_t code) const;
  tagPrjCoorSysTable recordAt(uint32_t row) const;
  // Makes the info of a system into made, or leaves made empty when there is no such system.
  void makeInfo(int32_t code, bool projected, std::optional<SystemInfo>& made) const;
  // The about record of a system, or null when the catalogue has none.
  const image::About* aboutOf(int32_t code, bool projected) const;
  std::optional<image::Text> recordName(int32_t code, bool projected) const;

  const CatalogueImage* image_ = nullptr;
  mutable std::mutex mutex_;
  mutable std::unordered_map<int64_t, std::vector<tagPrjCoorSysTable>> of_;
  mutable std::unordered_map<int32_t, tagPrjCoorSysTable> byCode_;
  mutable std::unordered_map<int64_t, std::optional<SystemInfo>> info_;
  mutable std::optional<std::vector<tagPrjCoorSysTable>> all_;
  // The positions, in order, of the about records whose authority code is not their code;
  // empty with inKeyOrder false when the abouts are not each at their key in key order, where
  // every search walks them all.
  struct Renumbered {
    bool inKeyOrder = false;
    std::vector<uint32_t> positions;
  };
  mutable std::optional<Renumbered> renumbered_;
};

}  // namespace hostref
