// A file the converter rejected, written anew in the ESRI form the converter reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace prjimport {

// A place in the original text: line and column count from 1, columns in bytes.
struct TextPlace {
  int line = 1;
  int column = 1;
};

// One change the rewrite made, and where in the original text it made it.
struct RewriteChange {
  TextPlace place;
  std::string change;  // for people: "dropped AXIS", "PROJECTION \"Transverse Mercator\" …"
};

// The system a file names for itself (its root AUTHORITY), kept aside by the rewrite.
struct SystemClaim {
  std::string authority;  // as the file writes it: "EPSG", "ESRI"
  std::string code;       // as the file writes it: "2913"
  TextPlace place;
};

// What the second reading made of a text it could parse.
struct EsriRewrite {
  std::string text;                    // the ESRI WKT; empty when notWritten is set
  std::vector<RewriteChange> changes;  // in the order of the original text
  std::optional<SystemClaim> claim;    // the file's own name for its system
  // What the user should check in the rewrite: a value read otherwise than the file writes
  // it, or one that makes the system other than its name says; each names its place.
  std::vector<std::string> warnings;
  // Why the second reading understood the text but could not write it in ESRI form.
  std::optional<std::string> notWritten;
  TextPlace notWrittenPlace;
};

}  // namespace prjimport
