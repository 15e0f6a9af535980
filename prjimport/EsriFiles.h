// Writing the ESRI form of converted inputs under a folder (--write-esri).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Conversion.h"
#include "FolderWrites.h"

namespace prjimport {

// The path under the folder for input: its own path when relative and inside the working
// folder here, otherwise its absolute path without the root. Never absolute, never with "..".
std::filesystem::path esriPathOf(const std::string& input, const std::filesystem::path& here);

// The ESRI text to write for a conversion of bytes: those bytes when they converted as
// written; when the rewrite converted, the system's text as Esri writes it (esriWktOf) if the
// rewrite is a catalogue system beyond doubt, else the rewrite's text; nullopt when neither
// converted.
std::optional<std::string> esriTextOf(const Conversion& conversion, std::string_view bytes);

// A folder that receives one .prj file per converted input, never outside itself, never
// over an input of the run, and never twice at one path in a run.
class EsriFolder {
 public:
  // Makes the folder when missing and holds it open; inputs are every file of the run,
  // known by device and inode. Throws std::runtime_error when the folder cannot be made.
  EsriFolder(const std::string& folder, const std::vector<std::string>& inputs);

  // Writes the ESRI text of conversion, which read bytes, at esriPathOf(conversion.file, here)
  // under the folder: each folder on the way opened from the one before without following
  // a link, and the file replaced whole (see replaceFileAt). Returns why it could not;
  // nothing when it wrote or there was nothing to write.
  std::optional<std::string> write(const Conversion& conversion, std::string_view bytes);

 private:
  std::string folder_;                           // as given, for messages
  std::filesystem::path here_;                   // the working folder
  FolderHandle handle_;                          // the folder, open for the run
  std::set<FileIdentity> inputs_;                // the run's inputs
  std::map<FileIdentity, std::string> written_;  // each file written, and its input
  std::filesystem::path openRelative_;           // the folder last written in, under it
  FolderHandle open_;                            // that folder, while no other is used
};

}  // namespace prjimport
