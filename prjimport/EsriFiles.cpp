#include "EsriFiles.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "rewrite/EsriWktOf.h"

namespace prjimport {
namespace fs = std::filesystem;

fs::path esriPathOf(const std::string& input, const fs::path& here) {
  const fs::path absolute = (here / fs::path(input)).lexically_normal();
  fs::path relative = absolute.lexically_relative(here);
  if (relative.empty() || *relative.begin() == ".." || relative.is_absolute())
    relative = absolute.relative_path();
  return relative;
}

namespace {

// The ESRI WKT of the catalogue system a converted rewrite is, as Esri's software writes it,
// when the rewrite is that system beyond doubt: identified with its own code, without a
// warning on it or on the file's claim, and the text converting back to that code.
std::optional<std::string> systemTextOf(const Conversion& conversion) {
  const Conversion& rewritten = *conversion.rewritten;
  const int32_t code = rewritten.projected.getTavrixCode();
  if (code == TavrixCode::Undefined || !rewritten.identification.warnings.empty() ||
      (conversion.claim && conversion.claim->warning()))
    return std::nullopt;
  std::optional<std::string> text = esriWktOf({code, holdsProjectedSystem(rewritten.projected)});
  if (!text) return std::nullopt;
  const Conversion back = convertText(conversion.file, *text, FileProjection::Skipped);
  if (!back.ok || back.projected.getTavrixCode() != code) return std::nullopt;
  return text;
}

}  // namespace

std::optional<std::string> esriTextOf(const Conversion& conversion, std::string_view bytes) {
  if (conversion.error) return std::nullopt;
  // The bytes the host read are already in the form it reads: written as they are, they
  // convert to the very objects reported.
  if (conversion.ok) return std::string(bytes);
  if (conversion.rewritten && conversion.rewritten->ok) {
    if (std::optional<std::string> text = systemTextOf(conversion)) return text;
    return conversion.rewrite->text;
  }
  return std::nullopt;
}

EsriFolder::EsriFolder(const std::string& folder, const std::vector<std::string>& inputs)
    : folder_(folder) {
  std::error_code error;
  here_ = fs::current_path(error);
  fs::create_directories(folder_, error);
  handle_ = FolderHandle(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle_.fd() < 0)
    throw std::runtime_error("cannot make the folder " + folder +
                             " for --write-esri: " + std::strerror(errno));
  for (const std::string& input : inputs) {
    if (input == "-") continue;
    if (const auto identity = identityOf(input)) inputs_.insert(*identity);
  }
}

std::optional<std::string> EsriFolder::write(const Conversion& conversion, std::string_view bytes) {
  const std::optional<std::string> text = esriTextOf(conversion, bytes);
  if (!text) return std::nullopt;
  if (conversion.file == "-") return "standard input has no path to write under the folder";
  // The file read is an input too, also when a folder made it one after the run began.
  if (const auto identity = identityOf(conversion.file)) inputs_.insert(*identity);
  const fs::path relative = esriPathOf(conversion.file, here_);
  const std::string shown = (fs::path(folder_) / relative).string();
  const fs::path parent = relative.parent_path();
  if (open_.fd() < 0 || parent != openRelative_) {
    open_ = FolderHandle();
    auto opened = openFoldersBelow(handle_.fd(), parent, folder_);
    if (auto* why = std::get_if<std::string>(&opened)) return std::move(*why);
    open_ = std::move(std::get<FolderHandle>(opened));
    openRelative_ = parent;
  }
  const std::string name = relative.filename().string();
  const auto entry = entryAt(open_.fd(), name);
  if (const int* error = std::get_if<int>(&entry))
    return "cannot write " + shown + ": " + std::strerror(*error);
  const EntryAt& at = std::get<EntryAt>(entry);
  if (at.link) return "the path " + shown + " is a link; it is not written through";
  if (at.folder) return "the path " + shown + " is a folder";
  if (at.exists && inputs_.count(at.identity) != 0)
    return "the path " + shown + " is an input of this run; it is not written over";
  if (at.exists) {
    if (const auto first = written_.find(at.identity); first != written_.end())
      return "the path " + shown + " was written for " + first->second +
             " in this run; it is not written over";
  }
  const auto replaced =
      replaceFileAt(open_.fd(), name, *text, at.exists ? Sync::BeforeRename : Sync::No);
  if (const int* error = std::get_if<int>(&replaced))
    return "cannot write " + shown + ": " + std::strerror(*error);
  written_.emplace(std::get<FileIdentity>(replaced), conversion.file);
  return std::nullopt;
}

}  // namespace prjimport
