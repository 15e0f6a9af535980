// A checked catalogue as plain data: every record as a row of numbers and runs of one text
// pool, with the indexes the lookups use. The embedded catalogue is such an image, written
// into the library at build time, so that starting the host reads no catalogue text; a
// catalogue file is read into one at run time (see CatalogueReader).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/CatalogueRecords.h"

namespace hostref {

// A sequence of rows that someone else owns.
template <class Row>
struct Rows {
  const Row* data = nullptr;
  std::size_t size = 0;

  const Row* begin() const { return data; }
  const Row* end() const { return data + size; }
  const Row& operator[](std::size_t i) const { return data[i]; }
};

namespace image {

// A run of the image's pool: a name as the catalogue writes it.
struct Text {
  uint32_t at;      // first byte in the pool
  uint32_t length;  // bytes
};

// The rows of each table hold its records in file order, then their aliases in file order;
// an alias carries the values of its record.
struct Spheroid {
  int32_t code;
  Text name;
  double semiMajorAxis;      // metres
  double inverseFlattening;  // 0 for a sphere
  bool alias;
};

struct Datum {
  int32_t code;
  Text name;
  int32_t spheroidCode;  // -1 when it carries none
  bool alias;
};

struct Geographic {
  int32_t code;
  Text name;
  int32_t datumCode;
  Text primeMeridianName;
  double primeMeridian;  // in the angular unit
  Text unitAngleName;
  double unitAngle;  // radians per unit
  bool alias;
  int32_t definitionClass;  // equal for systems of the same datum, prime meridian and unit
};

struct ProjectionType {
  int32_t type;
  int32_t parameterCount;
  Text parameterName[kMaxProjectionParameters];
};

// Projected records in file order, then every further definition in file order; a
// definition carries the code, name and projection type of its record.
struct Projected {
  int32_t code;
  Text name;
  int32_t geoCoorSysCode;
  int32_t projectionType;
  Text unitName;
  double unit;  // metres per unit
  int32_t parameterCount;
  double parameter[kMaxProjectionParameters];
  bool otherDefinition;
};

// A datum by the plain form of its name or one of its aliases (see plainName).
struct DatumName {
  Text plain;
  int32_t code;
};

// A further name of a projected system.
struct Alias {
  int32_t code;
  Text name;
};

// What the catalogue says of a geographic or projected system.
struct About {
  int32_t code;
  bool projected;         // of a projected system, else of a geographic one
  bool esri;              // an ESRI code, else an EPSG one
  int32_t authorityCode;  // the authority's own code: code unless that does not fit
  bool deprecated;
  Text name;     // the authority's own name
  bool hasArea;  // the rest is set only with an area
  Text areaName;
  double south, west, north, east;  // degrees
};

// A system of an authority that replaces the deprecated catalogue system code.
struct Replacement {
  int32_t code;
  bool projected;  // code is a projected system, else a geographic one
  bool esri;       // an ESRI code, else an EPSG one
  int32_t authorityCode;
  Text name;  // the authority's name
};

// A name of an authority's system that the catalogue cannot hold.
struct OtherName {
  bool projected;  // a projected system, else a geographic one
  bool esri;       // an ESRI code, else an EPSG one
  int32_t authorityCode;
  Text name;
};

// A geographic or projected system by the plain form of one of its names (see plainName):
// a catalogue record's name or alias, or an other name.
struct SystemName {
  Text plain;
  bool projected;
  int32_t code;    // the catalogue code, or -1 for otherNames[other]
  uint32_t other;  // set only when code is -1
};

// The projected rows of one geographic definition class and projection type: a run of
// bucketRows.
struct Bucket {
  int64_t key;  // bucketKey(class, type)
  uint32_t first;
  uint32_t count;
};

inline int64_t bucketKey(int32_t definitionClass, int32_t type) {
  return (static_cast<int64_t>(definitionClass) << 32) ^ static_cast<uint32_t>(type);
}

}  // namespace image

struct CatalogueImage {
  const char* pool = nullptr;  // the bytes every Text is a run of
  Rows<image::Spheroid> spheroids;
  Rows<image::Datum> datums;
  Rows<image::DatumName> datumNames;  // by plain name, catalogue order within one, no repeats
  Rows<image::Geographic> geographic;
  Rows<image::ProjectionType> projectionTypes;
  Rows<image::Projected> projected;
  Rows<uint32_t> projectedByCode;  // positions in projected of the records (no definition), by code
  Rows<image::Bucket> buckets;     // by key
  Rows<uint32_t> bucketRows;       // positions in projected, in file order within a bucket
  Rows<image::Alias> projectedAliases;  // by code, in file order within a code
  Rows<image::About> abouts;            // geographic before projected, each by code
  // Geographic before projected, each by code, in file order within a code.
  Rows<image::Replacement> replacements;
  Rows<image::OtherName> otherNames;  // in file order
  // Geographic before projected, each by plain name, in catalogue order within one, with the
  // other names after the records; no repeats.
  Rows<image::SystemName> systemNames;
  Rows<image::Text> sources;  // what each "# Source: " comment line names

  std::string_view text(image::Text t) const { return {pool + t.at, t.length}; }
  // A text as the host's records hold it.
  CString cstring(image::Text t) const { return CString(pool + t.at, static_cast<int>(t.length)); }
};

// The embedded catalogue, written at build time from the catalogue files.
const CatalogueImage& embeddedCatalogueImage();

}  // namespace hostref
