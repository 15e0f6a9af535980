// Turning the command line's inputs into the projection files to convert.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace prjimport {

// One file to convert, or why an input gave none.
struct Input {
  std::string file;                  // the path to convert; the input itself when it failed
  std::optional<std::string> error;  // the input cannot be read as a projection file
  bool folder = false;  // a folder that gave no file: reported, but not a file of the run
  // A path not yet asked whether it is a folder: reading it finds out, and a folder is
  // expanded in its place then.
  bool mayBeFolder = false;
  // The shapefile (.shp, else .shx) of the same stem beside the file, when known; with
  // shapeBeside, the file's own stem is to be tried when it is read. Of an input that is a
  // .shp or .shx without a .prj beside it (error set), the shapefile itself.
  std::string shape;
  bool shapeBeside = false;
};

// Whether path names a shapefile's sidecar (.shp, .shx, .dbf or .cpg, in any letter case),
// whose projection is the .prj file of the same stem.
bool isShapefileSidecar(const std::string& path);

// Expands the inputs in order: a folder gives every regular file below it whose name ends
// in ".prj" (in any letter case), recursively and sorted by path, each with the shapefile the
// walk found beside it; a .shp, .shx, .dbf or .cpg file gives the .prj file beside it with
// the same stem (an error when there is none), with the .shp or .shx named; "-" stands for
// itself, and other files for themselves with their stem's shapefile to be tried. A folder that
// cannot be read or holds no such file gives one input with its error, marked as a folder. The
// inputs that stand for themselves are moved into the files.
std::vector<Input> expandInputs(std::vector<std::string> inputs);

// The inputs as expandInputs gives them, except that a path is not asked whether it is a
// folder: each is marked mayBeFolder, to be expanded with addFolder when reading finds a
// folder. Spares each file a stat, for a run that needs no file's path before its turn.
std::vector<Input> namedInputs(std::vector<std::string> inputs);

// Appends to out the inputs a folder gives, as expandInputs expands it.
void addFolder(const std::string& folder, std::vector<Input>& out);

// The paths where the shapefile of a file with shapeBeside may stand, in the order to try
// them: its stem's .shp, then .shx, in the letter case of its own extension.
std::vector<std::string> shapePathsBeside(const std::string& file);

}  // namespace prjimport
