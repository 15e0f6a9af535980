// The records of a catalogue that are read when first asked for: projected systems, their
// further definitions and aliases, and what the catalogue says of each system.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/PrjBase.h"

namespace hostref {

using CatalogueContents = PrjBase::Contents;

// Where a system may be used: a name and a box in degrees.
struct Area {
  std::string name;
  double south, west, north, east;  // degrees of latitude and longitude
};

// What a catalogue says of a system beyond its definition.
struct SystemInfo {
  std::string authority = "EPSG";  // whose code it is: "EPSG" or "ESRI"
  bool deprecated = false;         // the authority has withdrawn the code
  std::string name;                // the authority's own name of the system
  std::optional<Area> area;        // its area of use, when the sources give one
};

// Reads each record when first asked for, after one pass that only notes where each one
// stands; what it has read stays, and stays where it is, until the catalogue goes. Safe to
// call from several threads. A record that breaks the format throws CatalogueError naming
// its line, when it is read.
class ProjectedRecords {
 public:
  // Takes the deferred lines of contents, whose other records are read.
  void attach(const CatalogueContents& contents) const { contents_ = &contents; }

  // Every projected record in file order, then every further definition.
  const std::vector<tagPrjCoorSysTable>& all() const;
  // The projected record with this code (never a further definition), or null.
  const tagPrjCoorSysTable* byCode(int32_t code) const;
  // The records and further definitions on geographic systems of one definition class and
  // of one projection type, in catalogue order.
  const std::vector<tagPrjCoorSysTable>& of(int32_t geographicClass, int32_t type) const;
  // The further names of a projected system, in file order.
  std::vector<std::string> aliasesOf(int32_t code) const;
  // What the catalogue says of a geographic or projected system, or null.
  const SystemInfo* info(int32_t code, bool projected) const;
  // Reads and checks every deferred record.
  void readAll() const;

 private:
  void noteWhereEachStands() const;  // the one pass; mutex_ held
  tagPrjCoorSysTable readRecord(std::size_t line) const;
  static int64_t key(int32_t high, int32_t low) {
    return (static_cast<int64_t>(high) << 32) ^ static_cast<uint32_t>(low);
  }

  mutable const CatalogueContents* contents_ = nullptr;
  mutable std::mutex mutex_;
  mutable bool noted_ = false;
  // Positions in the deferred lines.
  // Keys with the deferred line of each, sorted by key, lines in file order within a key.
  using LineIndex = std::vector<std::pair<int64_t, std::size_t>>;
  static void sortByKey(LineIndex& index);
  // The lines of key in index, in file order.
  static std::pair<LineIndex::const_iterator, LineIndex::const_iterator> linesWith(
      const LineIndex& index, int64_t key);
  mutable LineIndex projectedLine_;                                        // by code
  mutable std::unordered_map<int64_t, std::vector<std::size_t>> linesOf_;  // by key(class, type)
  mutable LineIndex aliasLines_;                                           // by code
  mutable LineIndex aboutLine_;  // by key(projected, code)
  mutable std::vector<std::size_t> projectedLines_, definitionLines_;
  // What has been read.
  mutable std::unordered_map<int64_t, std::vector<tagPrjCoorSysTable>> of_;
  mutable std::unordered_map<int32_t, tagPrjCoorSysTable> byCode_;
  mutable std::unordered_map<int64_t, std::optional<SystemInfo>> info_;
  mutable std::optional<std::vector<tagPrjCoorSysTable>> all_;
};

}  // namespace hostref
