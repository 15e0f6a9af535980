// The 100-byte header of a shapefile's main file (.shp) or index (.shx): its shape type and
// the box its shapes cover.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prjimport {

// A box in a system's coordinates: x easting or longitude, y northing or latitude.
struct Box {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// What a header says, or why it says nothing of use.
struct ShapeHeader {
  int32_t shapeType = 0;   // 0 for a file of NULL shapes only
  std::optional<Box> box;  // set only when the header is a shapefile's and its box is usable
  std::optional<std::string> note;  // why there is no box: not a shapefile's header, ...
};

// The size of the header: the bytes read of a shapefile, whatever its size.
constexpr std::size_t kShapeHeaderBytes = 100;

// Reads a header from its bytes (fewer than kShapeHeaderBytes: a cut file).
ShapeHeader readShapeHeader(std::string_view bytes);

// Reads the header of the file at path: one open, one read of kShapeHeaderBytes, one close;
// none when no file is there (a note when one is there and cannot be read).
std::optional<ShapeHeader> readShapeHeaderAt(const std::string& path);

}  // namespace prjimport
