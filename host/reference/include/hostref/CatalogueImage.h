// A checked catalogue as plain data: every record as a row of numbers and runs of one text
// pool, with the indexes the lookups use. The embedded catalogue is such an image, written
// into the library at build time, so that starting the host reads no catalogue text; a
// catalogue file is read into one at run time (see CatalogueReader).
//
// The tables are described once, here: CatalogueTables names each table and its row type,
// forEachTable lists them, forEachField lists each row's fields. The reader's view, the image
// writer (compiler/ImageWriter.cpp) and the tests' comparison of two images follow these
// descriptions, and the generated source assigns each table by its member's name, so a table
// given the rows of another fails to build. A new record kind touches:
//   1. its row struct and its forEachField, below;
//   2. its member of CatalogueTables and its line in forEachTable;
//   3. the reader's parsing and checks of the kind (src/CatalogueReader.cpp), which fills
//      the member of OwnedCatalogueImage, and the writing of its lines back as catalogue
//      text (src/CatalogueText.cpp);
//   4. the lookups that read it (src/CatalogueContents.cpp, or where the kind is used);
//   5. the catalogue format's description (the README's "The catalogue file"), the generator
//      when the generated catalogue should carry the kind, and a row of it in
//      tests/fixtures/image-catalogue.tsv, which the tests compile and compare.
// The image writer and the tests' comparison of images need no change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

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
  int32_t spheroidRow;  // of its spheroid in spheroids, -1 when it carries none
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
  uint32_t datumRow;        // of its datum in datums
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
  uint32_t geographicRow;  // of its geographic system in geographic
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

// The box a projected system's area of use covers in the system's own coordinates, in its
// linear unit: x easting, y northing, as its files write them.
struct Extent {
  int32_t code;  // of a projected record
  double xmin, ymin, xmax, ymax;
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

// The most parameters an unheld system has (Krovak has ten).
inline constexpr std::size_t kMaxUnheldParameters = 12;

// A projected system whose projection the host has no type for, as ESRI writes it. No host
// table holds these: only the tool's identification of a file the converter refused reads
// them.
struct Unheld {
  bool esri;  // an ESRI code, else an EPSG one
  int32_t authorityCode;
  bool deprecated;
  Text name;      // the authority's own name
  Text esriName;  // the PROJCS name as ESRI writes it
  int32_t geoCoorSysCode;
  Text projection;  // ESRI's name of the method
  Text unitName;
  double unit;              // metres per unit
  uint32_t firstParameter;  // its parameters are a run of unheldParameters
  uint32_t parameterCount;
  bool replaced;  // the next two are set only when a system replaces it
  bool replacementEsri;
  int32_t replacementCode;
  bool hasArea;  // the rest is set only with an area
  Text areaName;
  double south, west, north, east;  // degrees
  uint32_t geographicRow;           // of its geographic system in geographic
  // The box its area of use covers in its own coordinates, in its linear unit, as an
  // extent gives a projected record's; the rest is set only with one.
  bool hasExtent;
  double xmin, ymin, xmax, ymax;
};

// A parameter of an unheld system, as ESRI names it; value in the system's linear unit or in
// degrees, as ESRI writes it.
struct UnheldParameter {
  Text name;
  double value;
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

// The projected rows of one projection type in order of their value at one position: a run
// of valueRows. Linear values (see kindOfParameter) compare in each row's own unit, so at a
// linear position the rows of each unit make a run of their own.
struct ValueRun {
  int32_t type;
  int32_t position;  // of the value among the type's
  double unit;       // metres per unit of every row of the run; 0 at a position not linear
  uint32_t first;    // in valueRows
  uint32_t count;
};

// The kind and code of a system as one number, in the order of (projected, code).
struct SystemKey {
  int64_t key;  // systemKeyOf(projected, code)
};

inline int64_t systemKeyOf(bool projected, int32_t code) {
  return (static_cast<int64_t>(projected) << 32) + code;
}

inline int64_t bucketKey(int32_t definitionClass, int32_t type) {
  return (static_cast<int64_t>(definitionClass) << 32) ^ static_cast<uint32_t>(type);
}

// The projection type of a bucket key.
inline int32_t typeOfBucket(int64_t key) { return static_cast<int32_t>(key & 0xFFFFFFFF); }

// The orders an index of row positions may keep; see RowAt.
struct ByCode;    // by code, records only (no alias, no further definition)
struct ByDatum;   // by datum code, records only, file order within one datum
struct InBucket;  // by bucket key, file order within one bucket

// A position in the rows of Row, in an index of the order Order. The type names both, so
// that one index cannot take the place of another.
template <class Row, class Order>
struct RowAt {
  uint32_t row;
};

// A projected row in the index of values, with its geographic row beside it, so that a walk
// of the rows near a value can set aside those of a distant geographic system without
// reading them. Runs keep their rows in order of the value, file order among equal values.
struct ValueRow {
  uint32_t row;            // in projected
  uint32_t geographicRow;  // the row's own, in geographic
};

// The value of the row at the same place of valueRows, at the position of its run and in the
// row's own unit: a search of a run reads these alone.
struct ValueKey {
  double value;
};

// Calls f with each field of a row, in the order the row declares them: the one
// description of a row that the image writer and the tests' comparison follow.
template <class F>
void forEachField(const Spheroid& r, F&& f) {
  f(r.code), f(r.name), f(r.semiMajorAxis), f(r.inverseFlattening), f(r.alias);
}
template <class F>
void forEachField(const Datum& r, F&& f) {
  f(r.code), f(r.name), f(r.spheroidCode), f(r.alias), f(r.spheroidRow);
}
template <class F>
void forEachField(const Geographic& r, F&& f) {
  f(r.code), f(r.name), f(r.datumCode), f(r.primeMeridianName), f(r.primeMeridian);
  f(r.unitAngleName), f(r.unitAngle), f(r.alias), f(r.definitionClass), f(r.datumRow);
}
template <class F>
void forEachField(const ProjectionType& r, F&& f) {
  f(r.type), f(r.parameterCount), f(r.parameterName);
}
template <class F>
void forEachField(const Projected& r, F&& f) {
  f(r.code), f(r.name), f(r.geoCoorSysCode), f(r.projectionType), f(r.unitName), f(r.unit);
  f(r.parameterCount), f(r.parameter), f(r.otherDefinition), f(r.geographicRow);
}
template <class F>
void forEachField(const DatumName& r, F&& f) {
  f(r.plain), f(r.code);
}
template <class F>
void forEachField(const Alias& r, F&& f) {
  f(r.code), f(r.name);
}
template <class F>
void forEachField(const About& r, F&& f) {
  f(r.code), f(r.projected), f(r.esri), f(r.authorityCode), f(r.deprecated), f(r.name);
  f(r.hasArea), f(r.areaName), f(r.south), f(r.west), f(r.north), f(r.east);
}
template <class F>
void forEachField(const Extent& r, F&& f) {
  f(r.code), f(r.xmin), f(r.ymin), f(r.xmax), f(r.ymax);
}
template <class F>
void forEachField(const Replacement& r, F&& f) {
  f(r.code), f(r.projected), f(r.esri), f(r.authorityCode), f(r.name);
}
template <class F>
void forEachField(const OtherName& r, F&& f) {
  f(r.projected), f(r.esri), f(r.authorityCode), f(r.name);
}
template <class F>
void forEachField(const Unheld& r, F&& f) {
  f(r.esri), f(r.authorityCode), f(r.deprecated), f(r.name), f(r.esriName), f(r.geoCoorSysCode);
  f(r.projection), f(r.unitName), f(r.unit), f(r.firstParameter), f(r.parameterCount);
  f(r.replaced), f(r.replacementEsri), f(r.replacementCode);
  f(r.hasArea), f(r.areaName), f(r.south), f(r.west), f(r.north), f(r.east), f(r.geographicRow);
  f(r.hasExtent), f(r.xmin), f(r.ymin), f(r.xmax), f(r.ymax);
}
template <class F>
void forEachField(const UnheldParameter& r, F&& f) {
  f(r.name), f(r.value);
}
template <class F>
void forEachField(const SystemName& r, F&& f) {
  f(r.plain), f(r.projected), f(r.code), f(r.other);
}
template <class F>
void forEachField(const ValueRun& r, F&& f) {
  f(r.type), f(r.position), f(r.unit), f(r.first), f(r.count);
}
template <class F>
void forEachField(const SystemKey& r, F&& f) {
  f(r.key);
}
template <class F>
void forEachField(const Bucket& r, F&& f) {
  f(r.key), f(r.first), f(r.count);
}
template <class F>
void forEachField(const ValueRow& r, F&& f) {
  f(r.row), f(r.geographicRow);
}
template <class F>
void forEachField(const ValueKey& r, F&& f) {
  f(r.value);
}
template <class Row, class Order, class F>
void forEachField(const RowAt<Row, Order>& r, F&& f) {
  f(r.row);
}
// A row that is a text alone (the sources).
template <class F>
void forEachField(const Text& r, F&& f) {
  f(r);
}

}  // namespace image

// The tables of an image, each a Table<Row>: the rows themselves (Rows) in a compiled
// image, vectors in one read at run time.
template <template <class> class Table>
struct CatalogueTables {
  Table<image::Spheroid> spheroids;
  Table<image::RowAt<image::Spheroid, image::ByCode>> spheroidsByCode;
  Table<image::Datum> datums;
  Table<image::RowAt<image::Datum, image::ByCode>> datumsByCode;
  Table<image::DatumName> datumNames;  // by plain name, catalogue order within one, no repeats
  Table<image::Geographic> geographic;
  Table<image::RowAt<image::Geographic, image::ByCode>> geographicByCode;
  Table<image::RowAt<image::Geographic, image::ByDatum>> geographicByDatum;
  Table<image::ProjectionType> projectionTypes;
  Table<image::Projected> projected;
  Table<image::RowAt<image::Projected, image::ByCode>> projectedByCode;
  Table<image::Bucket> buckets;  // by key
  Table<image::RowAt<image::Projected, image::InBucket>> bucketRows;
  Table<image::ValueRun> valueRuns;  // by type, position and unit
  Table<image::ValueRow> valueRows;
  Table<image::ValueKey> valueKeys;      // the value of each of valueRows, at the same place
  Table<image::Alias> projectedAliases;  // by code, in file order within a code
  Table<image::About> abouts;            // geographic before projected, each by code
  // The key of each of abouts at the same place: a search of them reads these alone.
  Table<image::SystemKey> aboutKeys;
  Table<image::Extent> extents;  // by code
  // Geographic before projected, each by code, in file order within a code.
  Table<image::Replacement> replacements;
  Table<image::OtherName> otherNames;              // in file order
  Table<image::Unheld> unheld;                     // in file order
  Table<image::UnheldParameter> unheldParameters;  // each system's run, in file order
  // Geographic before projected, each by plain name, in catalogue order within one, with the
  // other names after the records; no repeats.
  Table<image::SystemName> systemNames;
  Table<image::Text> sources;  // what each "# Source: " comment line names
};

// Calls f(name, table...) for each table, of every one of images at once, in the order
// CatalogueTables declares them; name is the member's. The one list of the tables that the
// reader's view, the image writer and the tests' comparison follow.
template <class F, class... Images>
void forEachTable(F&& f, Images&... images) {
  f("spheroids", images.spheroids...);
  f("spheroidsByCode", images.spheroidsByCode...);
  f("datums", images.datums...);
  f("datumsByCode", images.datumsByCode...);
  f("datumNames", images.datumNames...);
  f("geographic", images.geographic...);
  f("geographicByCode", images.geographicByCode...);
  f("geographicByDatum", images.geographicByDatum...);
  f("projectionTypes", images.projectionTypes...);
  f("projected", images.projected...);
  f("projectedByCode", images.projectedByCode...);
  f("buckets", images.buckets...);
  f("bucketRows", images.bucketRows...);
  f("valueRuns", images.valueRuns...);
  f("valueRows", images.valueRows...);
  f("valueKeys", images.valueKeys...);
  f("projectedAliases", images.projectedAliases...);
  f("abouts", images.abouts...);
  f("aboutKeys", images.aboutKeys...);
  f("extents", images.extents...);
  f("replacements", images.replacements...);
  f("otherNames", images.otherNames...);
  f("unheld", images.unheld...);
  f("unheldParameters", images.unheldParameters...);
  f("systemNames", images.systemNames...);
  f("sources", images.sources...);
}

// The row type of a table.
template <class Table>
using RowOf = std::remove_cv_t<std::remove_reference_t<decltype(*std::declval<Table>().begin())>>;

struct CatalogueImage : CatalogueTables<Rows> {
  const char* pool = nullptr;  // the bytes every Text is a run of

  std::string_view text(image::Text t) const { return {pool + t.at, t.length}; }
  // A text as the host's records hold it.
  CString cstring(image::Text t) const { return CString(pool + t.at, static_cast<int>(t.length)); }
};

// The embedded catalogue, written at build time from the catalogue files.
const CatalogueImage& embeddedCatalogueImage();

}  // namespace hostref
