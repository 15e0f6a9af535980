#include "Inputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "prjcommon/AsciiCase.h"

namespace prjimport {
namespace {

namespace fs = std::filesystem;

// The extension of the path's last component as a path gives it, read in place: from its
// last dot, none for "." and "..", none for a name whose only dot comes first (".shp").
// Every input is asked, so no path is built to find it.
std::string_view extensionOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "." || name == "..") return {};
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

Input inputOf(std::string file, std::optional<std::string> error, bool folder = false,
              bool mayBeFolder = false) {
  Input input;
  input.file = std::move(file);
  input.error = std::move(error);
  input.folder = folder;
  input.mayBeFolder = mayBeFolder;
  return input;
}

bool hasExtension(std::string_view path, std::string_view wanted) {
  return prjcommon::asciiEqualIgnoringCase(extensionOf(path), wanted);
}

// Whether a sidecar is a shapefile's main file or index, whose header gives the data's box.
bool isShapeFile(std::string_view path) {
  return hasExtension(path, ".shp") || hasExtension(path, ".shx");
}

// Whether path names a folder, through symbolic links; what cannot be read is not one. The
// path is not split into a filesystem path to ask it.
bool isFolder(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isProjectionFile(const fs::directory_entry& entry) {
  std::error_code error;
  return prjcommon::asciiLowered(entry.path().extension().string()) == ".prj" &&
         entry.is_regular_file(error);
}

// The .prj file beside a sidecar: the same stem, ".prj" in any letter case, ".prj" itself
// first.
Input projectionBeside(const std::string& sidecar) {
  const fs::path path(sidecar);
  fs::path wanted = path;
  wanted.replace_extension(".prj");
  std::error_code error;
  // The sidecar named is the shapefile to read when it is one; beside a .dbf or .cpg, the
  // .prj's own stem is tried.
  Input found;
  if (isShapeFile(sidecar)) {
    found.shape = sidecar;
  } else {
    found.shapeBeside = true;
  }
  if (fs::is_regular_file(wanted, error)) {
    found.file = wanted.string();
    return found;
  }

  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::vector<std::string> candidates;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().stem() == path.stem() && isProjectionFile(*it))
      candidates.push_back(it->path().string());
  }
  if (candidates.empty()) {
    found.file = sidecar;
    found.error = "no " + wanted.filename().string() + " beside it";
    found.shapeBeside = false;
    return found;
  }
  found.file = *std::min_element(candidates.begin(), candidates.end());
  return found;
}

}  // namespace

bool isShapefileSidecar(const std::string& path) {
  const std::string_view extension = extensionOf(path);
  for (const std::string_view sidecar : {".shp", ".shx", ".dbf", ".cpg"})
    if (prjcommon::asciiEqualIgnoringCase(extension, sidecar)) return true;
  return false;
}

// Every projection file below folder, sorted; a sub-folder that cannot be read is passed
// over, as a walk over a shared tree must.
void addFolder(const std::string& folder, std::vector<Input>& out) {
  std::vector<std::string> found;
  // The shapefiles the walk meets, by the path of their stem: .shp before .shx.
  std::map<std::string, std::string> shapes;
  std::error_code error;
  // Sub-folders that cannot be read are passed over in the walk; the folder named itself
  // must open, or one that cannot be read would seem to hold no file.
  if (const fs::directory_iterator named(folder, error); !error) {
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied,
                                          error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error)) {
      if (isProjectionFile(*walk)) {
        found.push_back(walk->path().string());
      } else if (const std::string path = walk->path().string(); isShapeFile(path)) {
        std::string stem = path.substr(0, path.size() - 4);
        const auto [at, added] = shapes.emplace(std::move(stem), path);
        if (!added && hasExtension(path, ".shp")) at->second = path;
      }
    }
  }
  if (error) {
    out.push_back(inputOf(folder, "cannot read the folder: " + error.message(), true));
    return;
  }
  if (found.empty()) {
    out.push_back(inputOf(folder, "the folder holds no .prj file", true));
    return;
  }
  std::sort(found.begin(), found.end());
  for (std::string& file : found) {
    Input input = inputOf(std::move(file), std::nullopt);
    if (!shapes.empty()) {
      const auto shape = shapes.find(input.file.substr(0, input.file.size() - 4));
      if (shape != shapes.end()) input.shape = shape->second;
    }
    out.push_back(std::move(input));
  }
}

std::vector<std::string> shapePathsBeside(const std::string& file) {
  const std::string_view extension = extensionOf(file);
  if (!prjcommon::asciiEqualIgnoringCase(extension, ".prj")) return {};
  const std::string stem = file.substr(0, file.size() - extension.size());
  const bool upper = extension == ".PRJ";
  return {stem + (upper ? ".SHP" : ".shp"), stem + (upper ? ".SHX" : ".shx")};
}

namespace {

// The inputs in order; a folder is expanded now with foldersFirst, and otherwise left to
// the reading that finds it. A sidecar's name is asked in either case, since a folder may
// bear one and is then a folder.
std::vector<Input> inputsOf(std::vector<std::string> inputs, bool foldersFirst) {
  std::vector<Input> files;
  files.reserve(inputs.size());
  for (std::string& input : inputs) {
    const bool path = input != "-";  // standard input is neither a folder nor a sidecar
    if (path && isShapefileSidecar(input) && !isFolder(input)) {
      files.push_back(projectionBeside(input));
    } else if (path && !foldersFirst) {
      files.push_back(inputOf(std::move(input), std::nullopt, false, true));
      files.back().shapeBeside = true;
    } else if (path && isFolder(input)) {
      addFolder(input, files);
    } else {
      files.push_back(inputOf(std::move(input), std::nullopt));
      files.back().shapeBeside = path;
    }
  }
  return files;
}

}  // namespace

std::vector<Input> expandInputs(std::vector<std::string> inputs) {
  return inputsOf(std::move(inputs), true);
}

std::vector<Input> namedInputs(std::vector<std::string> inputs) {
  return inputsOf(std::move(inputs), false);
}

}  // namespace prjimport
