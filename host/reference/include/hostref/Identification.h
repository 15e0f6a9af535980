// Why a converted system got the catalogue code it got, or none: the catalogue systems
// nearest to it and what differs between them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

namespace hostref {

// One way a catalogue system differs from the converted one.
struct Difference {
  std::string field;           // "DATUM", "SPHEROID", "PRIMEM", "angular UNIT",
                               // "linear UNIT" or a parameter name
  std::string fileValue;       // as the file gave it
  std::string catalogueValue;  // as the catalogue holds it
};

// A catalogue system near the converted one.
struct Candidate {
  std::string authority;            // "EPSG" or "ESRI"
  int32_t code = 0;                 // its authority's code
  std::string name;                 // its authority's name (the catalogue's without one)
  std::vector<Difference> differs;  // empty: the same definition
  // Of a nearest system that the file's own names name, why it ranks before others as near:
  // "same spheroid and named by the file's DATUM \"D_Mine_WGS84\""; else empty.
  std::string namedBecause;
};

// What the identification of one converted system found.
struct Identification {
  // Why no catalogue system matches; empty when one does.
  std::string whyNoCode;
  // Nearest first, at most kMostCandidates: when no system matches, the nearest ones; when
  // one does, every system of the same definition, but only when there are two or more.
  std::vector<Candidate> candidates;
  // What a user should know of the answer, one sentence each: values of the file that the
  // catalogue replaced, a name that names another system, a deprecated system found.
  std::vector<std::string> warnings;
};

constexpr std::size_t kMostCandidates = 5;

// Explains the code a converter stored on prjCoorSys for the objects as it left them;
// projected says whether the file's root was a PROJCS.
Identification identify(const GeoCoorSys& geoCoorSys, const PrjCoorSys& prjCoorSys, bool projected);

// A system's code as users write it: "EPSG:4326".
std::string codeText(const std::string& authority, int32_t code);

// A candidate's differences as a summary writes them: "False_Easting (984250 vs 300000)",
// then why the file's names rank it, when they do.
std::string describeDifferences(const Candidate& candidate);

}  // namespace hostref
