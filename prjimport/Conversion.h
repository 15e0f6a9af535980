// Running the converter on one file the way the host does.
#pragma once

#include <optional>
#include <string>

#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

namespace prjimport {

// The outcome of one file: the converter's result and both objects as the call left them.
struct Conversion {
  std::string file;                  // as named on the command line
  bool ok = false;                   // LoadArcPrj's result
  std::optional<std::string> error;  // the file could not be read, or an exception escaped
  GeoCoorSys geographic;
  PrjCoorSys projected;
};

// Opens file ("-" for standard input), hands it to the converter and closes it.
Conversion convertFile(const std::string& file);

}  // namespace prjimport
