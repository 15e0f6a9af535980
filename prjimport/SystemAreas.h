// Catalogue systems' areas of use as boxes in each system's own coordinates, and whether a
// box of data lies within one: what the check of a shapefile against its .prj and the
// candidates of a shapefile without one compare. Read from the installed catalogue; no
// projection is computed at run time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ShapeHeader.h"

namespace prjimport {

// A catalogue system's area of use.
struct SystemArea {
  int32_t code = 0;  // catalogue code, or of an unheld system its row in the image's table
  bool projected = false;
  bool unheld = false;  // a projected system the host cannot hold
  // In the system's own unit: a projected system's box from the catalogue's extent record; a
  // geographic system's area in its angular unit from its prime meridian, xmax past xmin by
  // the area's width (beyond the antimeridian for an area across it).
  Box own;
  double turn = 0;  // of a geographic system, a full turn in its angular unit; 0 if projected
  double unit = 0;  // metres (projected) or degrees (geographic) per unit
  double south = 0, west = 0, north = 0, east = 0;  // degrees, as the about record gives them
};

// The area of a catalogue system of the installed catalogue, or none when the catalogue
// gives it no area (or a projected one no box in its own coordinates).
std::optional<SystemArea> systemArea(int32_t code, bool projected);

// The area of the system the host cannot hold at row of the installed catalogue's unheld
// table, or none when the catalogue gives it no box in its own coordinates.
std::optional<SystemArea> unheldArea(uint32_t row);

// Each side of an area's box is moved out by this share of the box's width (or height)
// before data is held against it, and by at least kLeastMarginMetres (projected) or
// kLeastMarginDegrees (geographic): areas of use follow borders loosely, and data often
// reaches a little past them (a coast's waters, a buffer).
constexpr double kMarginShare = 0.05;
constexpr double kLeastMarginMetres = 1000.0;
constexpr double kLeastMarginDegrees = 0.01;

// The area's box in its own unit, grown by the margin.
Box grownBox(const SystemArea& area);

// Whether data, a box in the system's own coordinates, lies within the area's grown box (a
// geographic box also a turn east or west of it).
bool holdsData(const SystemArea& area, const Box& data);

// Whether the point (degrees) lies within the area of use in degrees, grown by the margin.
bool holdsPoint(const SystemArea& area, double latitude, double longitude);

// The area of use on the ground, in steradians: what ranks candidates, the smaller first.
double groundArea(const SystemArea& area);

}  // namespace prjimport
