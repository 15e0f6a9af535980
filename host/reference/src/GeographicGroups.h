// The catalogue's geographic systems grouped by the numbers that decide how far each lies
// from a file's geographic part, so that a file's nearest systems are found by measuring a
// few groups rather than every system.
#pragma once

#include <cstdint>
#include <vector>

#include "hostref/Catalogue.h"

namespace hostref {

// Systems whose datum's spheroid, prime meridian and angular unit hold the same numbers
// (bit for bit): off the file's datums, each lies as far from a file as the others.
struct GeographicGroup {
  bool hasSpheroid;          // the datum carries a spheroid
  double semiMajorAxis;      // metres, of that spheroid (0 without)
  double inverseFlattening;  // of that spheroid (0 without)
  double primeMeridian;      // in the angular unit
  double unitAngle;          // radians per unit
  uint32_t first;            // of its rows in GeographicGroups::rows()
  uint32_t count;            // rows
};

// The groups of one catalogue, made once for it (in each thread that asks).
class GeographicGroups {
 public:
  explicit GeographicGroups(const CatalogueContents& contents);

  // The groups of the installed catalogue.
  static const GeographicGroups& installed();

  // Every group: first those without a spheroid, then by semi-major axis.
  const std::vector<GeographicGroup>& groups() const { return groups_; }
  // The positions in groups() of those whose spheroid may agree with a spheroid of this
  // semi-major axis (metres), and of those without a spheroid; every other group's spheroid
  // differs. All of them when the axis is not a finite number.
  std::vector<uint32_t> mayAgree(double semiMajorAxis) const;
  // The rows of a group in the image's geographic table, in catalogue order; no alias.
  Rows<uint32_t> rowsOf(const GeographicGroup& group) const {
    return {rows_.data() + group.first, group.count};
  }
  // The position in groups() of the group of a row of the image's geographic table (not an
  // alias).
  uint32_t groupOf(uint32_t row) const { return groupOfRow_[row]; }

 private:
  std::vector<GeographicGroup> groups_;
  std::vector<uint32_t> rows_;        // of every group, one group after another
  std::vector<uint32_t> groupOfRow_;  // by row of the image's geographic table
  uint32_t withoutSpheroid_ = 0;      // how many groups come first for having none
};

}  // namespace hostref
