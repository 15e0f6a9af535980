// The command line of prjimport.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ExtentCandidates.h"
#include "WholeFile.h"

namespace prjimport {

struct Options {
  enum class Command {
    Convert,
    ListProjections,
    NameOf,
    AgreementRules,
    NameRules,
    EsriWkt,
    Help,
    Version
  };
  // How each file is written: a summary for people, a JSON object a line, or a table row.
  enum class Format { Summary, Json, Tsv, Csv };
  Command command = Command::Convert;
  Format format = Format::Summary;
  std::optional<std::string> catalogue;         // catalogue file replacing the embedded one
  std::vector<std::string> catalogueAdditions;  // files of records added to the catalogue
  std::size_t maxBytes = kDefaultMaxBytes;      // most bytes an input may have
  bool requireCode = false;         // a converted file without a catalogue code counts as failed
  bool needsLook = false;           // only files that need a look get a record
  std::vector<std::string> inputs;  // files, folders and sidecars; "-" is standard input
  int32_t code = 0;                 // the code of --name-of
  std::string system;               // the system of --esri-wkt: "EPSG:2154", "ESRI:102003"
  std::optional<std::string> writeEsri;  // the folder of --write-esri
  std::optional<NearPoint> near;         // of --near: roughly where shapefiles' data lies
};

// Thrown for a command line that does not parse; message says why, in one line.
struct UsageError {
  std::string message;
};

// Parses the arguments after the program name; the inputs among them are moved into the
// options. Throws UsageError.
Options parseOptions(std::vector<std::string> arguments);

// The usage text of --help.
extern const char* const kUsage;

}  // namespace prjimport
