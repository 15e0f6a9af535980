# Writes OUTPUT, a C++ source that holds the texts of INPUTS (a ;-list of catalogue files,
# joined in that order) as hostref::embeddedCatalogueText().
set(text "")
foreach(input IN LISTS INPUTS)
  file(READ "${input}" part)
  if(NOT part STREQUAL "" AND NOT part MATCHES "\n$")
    string(APPEND part "\n")
  endif()
  string(APPEND text "${part}")
endforeach()
string(FIND "${text}" ")CATALOGUE\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "a catalogue file holds the raw-string delimiter )CATALOGUE\"")
endif()
file(WRITE "${OUTPUT}" "// Generated from the catalogue files at build time; do not edit.
#include \"hostref/Catalogue.h\"

namespace {
const char kCatalogueText[] = R\"CATALOGUE(${text})CATALOGUE\";
}  // namespace

std::string_view hostref::embeddedCatalogueText() noexcept {
  return {kCatalogueText, sizeof kCatalogueText - 1};
}
")
