// The command line of prjimport.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace prjimport {

struct Options {
  enum class Command { Convert, ListProjections, NameOf, AgreementRules, EsriWkt, Help, Version };
  Command command = Command::Convert;
  bool json = false;                     // one JSON object per file instead of a summary
  std::optional<std::string> catalogue;  // catalogue file replacing the embedded one
  std::vector<std::string> inputs;       // files, folders and sidecars; "-" is standard input
  int32_t code = 0;                      // the code of --name-of
  std::string system;                    // the system of --esri-wkt: "EPSG:2154", "ESRI:102003"
};

// Thrown for a command line that does not parse; message says why, in one line.
struct UsageError {
  std::string message;
};

// Parses the arguments after the program name. Throws UsageError.
Options parseOptions(const std::vector<std::string>& arguments);

// The usage text of --help.
extern const char* const kUsage;

}  // namespace prjimport
