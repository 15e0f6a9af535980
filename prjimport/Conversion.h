// Running the converter on one file the way the host does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "DataCheck.h"
#include "PrjReadReport.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"
#include "hostref/Identification.h"
#include "hostref/UnheldSystems.h"
#include "rewrite/ClaimCheck.h"
#include "rewrite/EsriRewrite.h"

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
  // Of a file that was read and did not convert, or that converted without a code because
  // the converter missed its names (bare words, names carrying their code), and that the
  // second reading could parse: the text written in ESRI form, and what the same converter
  // made of that text (null when the rewrite could not be written). Neither changes ok or
  // the objects; of a file whose bare names the host read as empty, a note says so.
  std::optional<EsriRewrite> rewrite;
  std::shared_ptr<const Conversion> rewritten;
  // Whether the second reading read the file as ArcInfo's keyword format, which the
  // converter does not read at all.
  bool arcInfoKeywords = false;
  // What the file's own name for its system (the rewrite's claim) says of the system the
  // rewritten text converted to; empty without a claim or a converted rewrite.
  std::optional<ClaimCheck> claim;
  // Of a text that did not convert, and that no rewrite of it converts or is read from: the
  // system it defines among those the host cannot hold. Neither ok nor report change.
  std::optional<hostref::UnheldSystem> unheld;
  // Of a file with a shapefile beside it (or of a shapefile without a .prj): what the
  // shapefile's box says of the answer. Changes neither ok nor the objects.
  std::optional<DataCheck> data;
};

// Whether a conversion's objects hold a projected system (a PROJCS root that converted).
bool holdsProjectedSystem(const PrjCoorSys& projected);

// Whether a conversion reads the projection name its file writes into fileProjection. Only
// a summary shows it; a record in JSON, TSV or CSV is the same without it.
enum class FileProjection { Read, Skipped };

// Hands text, the bytes of file, to the converter as the host hands it an open file;
// explains the identification of a converted file; reads a rejected one a second time.
// file only names the text; the conversion keeps it. The conversion of a rewrite never
// reads its projection name, since nothing shows it.
Conversion convertText(std::string file, std::string_view text,
                       FileProjection fileProjection = FileProjection::Read);

}  // namespace prjimport
