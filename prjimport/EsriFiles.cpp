#include "EsriFiles.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace prjimport {
namespace fs = std::filesystem;

namespace {

// Whether path lies inside folder (both canonical or both lexically normal).
bool inside(const fs::path& folder, const fs::path& path) {
  auto f = folder.begin();
  auto p = path.begin();
  for (; f != folder.end(); ++f, ++p) {
    if (f->empty() && std::next(f) == folder.end()) break;  // a trailing separator
    if (p == path.end() || *f != *p) return false;
  }
  return true;
}

}  // namespace

fs::path esriPathOf(const std::string& input) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(input), error).lexically_normal();
  const fs::path here = fs::current_path(error);
  fs::path relative = absolute.lexically_relative(here);
  if (relative.empty() || *relative.begin() == ".." || relative.is_absolute())
    relative = absolute.relative_path();
  return relative;
}

std::optional<std::string> esriTextOf(const Conversion& conversion, std::string_view bytes) {
  if (conversion.error) return std::nullopt;
  // The bytes the host read are already in the form it reads: written as they are, they
  // convert to the very objects reported.
  if (conversion.ok) return std::string(bytes);
  if (conversion.rewritten && conversion.rewritten->ok) return conversion.rewrite->text;
  return std::nullopt;
}

EsriFolder::EsriFolder(const std::string& folder, const std::vector<std::string>& inputs)
    : folder_(folder) {
  std::error_code error;
  fs::create_directories(folder_, error);
  real_ = fs::canonical(folder_, error);
  if (error || !fs::is_directory(real_))
    throw std::runtime_error("cannot make the folder " + folder + " for --write-esri");
  for (const std::string& input : inputs) {
    if (input == "-") continue;
    const fs::path real = fs::weakly_canonical(input, error);
    if (!error) inputs_.push_back(real);
  }
}

std::optional<std::string> EsriFolder::write(const Conversion& conversion,
                                             std::string_view bytes) const {
  const std::optional<std::string> text = esriTextOf(conversion, bytes);
  if (!text) return std::nullopt;
  if (conversion.file == "-") return "standard input has no path to write under the folder";
  const fs::path relative = esriPathOf(conversion.file);
  const fs::path target = folder_ / relative;
  const std::string shown = target.string();
  std::error_code error;
  // Resolving what exists of the path finds links that would lead out of the folder.
  const fs::path parent = target.parent_path();
  if (!inside(real_, fs::weakly_canonical(parent, error)) || error)
    return "the path " + shown + " leads out of the folder";
  if (fs::is_symlink(fs::symlink_status(target, error)))
    return "the path " + shown + " is a link; it is not written through";
  const fs::path real = fs::weakly_canonical(target, error);
  if (error || !inside(real_, real)) return "the path " + shown + " leads out of the folder";
  if (std::find(inputs_.begin(), inputs_.end(), real) != inputs_.end())
    return "the path " + shown + " is an input of this run; it is not written over";
  fs::create_directories(parent, error);
  if (error) return "cannot make the folder " + parent.string() + ": " + error.message();
  // A link made meanwhile below the folder must not lead the write out of it.
  if (!inside(real_, fs::canonical(parent, error)) || error)
    return "the path " + shown + " leads out of the folder";
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << *text;
  out.close();
  if (!out) return "cannot write " + shown;
  return std::nullopt;
}

}  // namespace prjimport
