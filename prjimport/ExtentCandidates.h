// The catalogue systems whose area of use, in their own coordinates, holds a box of data:
// candidates for a shapefile without a .prj.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ShapeHeader.h"

namespace prjimport {

// A point of the ground, in degrees: where the data roughly lies.
struct NearPoint {
  double latitude = 0, longitude = 0;
};

// A catalogue system whose area holds the data.
struct ExtentCandidate {
  int32_t code = 0;  // catalogue code, or of an unheld system its row in the image's table
  bool projected = false;
  bool unheld = false;  // a projected system the host cannot hold
};

// The candidates, best first, and how many systems held the box in all.
struct ExtentCandidates {
  std::vector<ExtentCandidate> best;  // at most kMostExtentCandidates
  std::size_t held = 0;
};

// Most candidates listed.
constexpr std::size_t kMostExtentCandidates = 10;

// The systems of the installed catalogue, those the host cannot hold included, whose area
// holds data (see holdsData), and whose
// area of use holds near when it is given; the smaller area of use on the ground first, then
// live before deprecated, EPSG before ESRI, the lower code first.
ExtentCandidates candidatesByExtent(const Box& data, const std::optional<NearPoint>& near);

}  // namespace prjimport
