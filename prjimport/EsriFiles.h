// Writing the ESRI form of converted inputs under a folder (--write-esri).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Conversion.h"

namespace prjimport {

// The path under the folder for input: its own path when relative and inside the working
// folder, otherwise its absolute path without the root. Never absolute, never with "..".
std::filesystem::path esriPathOf(const std::string& input);

// The ESRI text to write for a conversion of bytes: those bytes when they converted as
// written, the rewrite's text when that converted; nullopt when neither converted.
std::optional<std::string> esriTextOf(const Conversion& conversion, std::string_view bytes);

// A folder that receives one .prj file per converted input, never outside itself and never
// over an input of the run.
class EsriFolder {
 public:
  // Makes the folder when missing; inputs are every file of the run. Throws
  // std::runtime_error when the folder cannot be made.
  EsriFolder(const std::string& folder, const std::vector<std::string>& inputs);

  // Writes the ESRI text of conversion, which read bytes, at esriPathOf(conversion.file)
  // under the folder. Returns why it could not; nothing when it wrote or there was nothing
  // to write.
  std::optional<std::string> write(const Conversion& conversion, std::string_view bytes) const;

 private:
  std::filesystem::path folder_;               // as given, for messages and paths
  std::filesystem::path real_;                 // its canonical path
  std::vector<std::filesystem::path> inputs_;  // canonical paths of the run's inputs
};

}  // namespace prjimport
