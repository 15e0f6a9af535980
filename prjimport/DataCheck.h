// A shapefile's box against the area of use of the system its .prj gives, and the
// catalogue's candidates for a shapefile whose .prj gives none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ExtentCandidates.h"
#include "ShapeHeader.h"

namespace prjimport {

struct Conversion;
struct Input;

// What the data beside a .prj says of it. Its texts are Latin-1, as the catalogue's names.
struct DataCheck {
  std::string file;    // the .shp or .shx whose header was read
  ShapeHeader header;  // its box, or a note of why there is none
  // Whether the box lies within the area of use of the system found; none without a box or
  // without a system that has an area.
  std::optional<bool> fits;
  std::optional<std::string> note;     // why there is no verdict, when there is none
  std::optional<std::string> warning;  // how the data is off, when it does not fit
  // Why a system of the same definition comes first among them, when the check moved it.
  std::optional<std::string> firstBecause;
  // Of data whose .prj gives no system (or that has none): the systems whose area holds it.
  std::optional<ExtentCandidates> candidates;
};

// The check of the data of shapeFile, whose header is read, against conversion's answer
// (the system found as written, else after the second reading), and the candidates when it
// found none; puts the systems of the same definition whose area holds the data first.
// near narrows the candidates.
void checkData(Conversion& conversion, std::string shapeFile, ShapeHeader header,
               const std::optional<NearPoint>& near);

// The check of a shapefile that has no .prj: its box and its candidates.
DataCheck dataWithoutProjection(std::string shapeFile, ShapeHeader header,
                                const std::optional<NearPoint>& near);

// The check of the shapefile of input (named, found in its folder's walk, or of the file's
// stem), when there is one, for conversion, the answer to input: a shapefile without a
// .prj gets its candidates; a file that could not be read, nothing.
void checkDataOf(Conversion& conversion, const Input& input, const std::optional<NearPoint>& near);

// How the data would be off under the system of a catalogue code, in words a user acts on,
// or none when it fits: for a check, and for scripts that measure the check.
std::optional<std::string> misfitOf(const Box& data, int32_t code, bool projected);

}  // namespace prjimport
