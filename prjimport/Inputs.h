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
};

// Whether path names a shapefile's sidecar (.shp, .shx, .dbf or .cpg, in any letter case),
// whose projection is the .prj file of the same stem.
bool isShapefileSidecar(const std::string& path);

// Expands the inputs in order: a folder gives every regular file below it whose name ends
// in ".prj" (in any letter case), recursively and sorted by path; a .shp, .shx, .dbf or
// .cpg file gives the .prj file beside it with the same stem (an error when there is
// none); "-" and other files stand for themselves. A folder that cannot be read or holds no
// such file gives one input with its error, marked as a folder. The inputs that stand for
// themselves are moved into the files.
std::vector<Input> expandInputs(std::vector<std::string> inputs);

// The inputs as expandInputs gives them, except that a path is not asked whether it is a
// folder: each is marked mayBeFolder, to be expanded with addFolder when reading finds a
// folder. Spares each file a stat, for a run that needs no file's path before its turn.
std::vector<Input> namedInputs(std::vector<std::string> inputs);

// Appends to out the inputs a folder gives, as expandInputs expands it.
void addFolder(const std::string& folder, std::vector<Input>& out);

}  // namespace prjimport
