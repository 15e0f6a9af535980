// Running the converter on one file the way the host does.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "PrjReadReport.h"
#include "WholeFile.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"
#include "hostref/Identification.h"

namespace prjimport {

// The outcome of one file: the converter's result and both objects as the call left them.
struct Conversion {
  std::string file;                        // as named on the command line
  bool ok = false;                         // LoadArcPrj's result
  std::optional<std::string> error;        // the file could not be read, or an exception escaped
  PrjReadReport report;                    // why a read file did not convert; notes on one that did
  hostref::Identification identification;  // of a converted file: why no code, the nearest
  GeoCoorSys geographic;
  PrjCoorSys projected;
  // Of a converted PROJCS, the projection name the file writes (the host keeps only a type).
  std::string fileProjection;
};

// Whether a conversion's objects hold a projected system (a PROJCS root that converted).
bool holdsProjectedSystem(const PrjCoorSys& projected);

// Hands text, the bytes of file, to the converter as the host hands it an open file;
// explains the identification of a converted file. file only names the text.
Conversion convertText(const std::string& file, std::string_view text);

// Reads file ("-" for standard input) whole, at most maxBytes bytes, and converts it.
Conversion convertFile(const std::string& file, std::size_t maxBytes = kDefaultMaxBytes);

}  // namespace prjimport
