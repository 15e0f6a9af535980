// The ESRI WKT of a catalogue system, written from its records, and finding the system a
// user names by its code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prjimport {

// A system of the installed catalogue: its catalogue code and the kind of its root.
struct CatalogueSystem {
  int32_t code = 0;
  bool projected = false;
};

// The system an authority ("EPSG" or "ESRI", any case) gives this code, projected systems
// before geographic ones; nullopt when the catalogue holds none.
std::optional<CatalogueSystem> systemOfAuthority(std::string_view authority, int64_t code);

// The system a user names: "EPSG:2154", "ESRI:102003" (the authority's codes), or a plain
// catalogue code ("2154"). nullopt when the catalogue holds none, or the text is neither.
std::optional<CatalogueSystem> findCatalogueSystem(std::string_view text);

// Whether text has the form findCatalogueSystem reads, whether or not any system has it.
bool isSystemCodeText(std::string_view text);

// The ESRI WKT of a catalogue system, from its records: names as the catalogue holds them
// written the way ESRI writes them, the projection by the converter's name table and every
// parameter its type's record names. nullopt when the system or a record it refers to is
// missing.
std::optional<std::string> esriWktOf(CatalogueSystem system);

}  // namespace prjimport
