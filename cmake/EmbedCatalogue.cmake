# Writes OUTPUT, a C++ source that holds the text of INPUT as hostref::embeddedCatalogueText().
file(READ "${INPUT}" text)
string(FIND "${text}" ")CATALOGUE\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter )CATALOGUE\"")
endif()
file(WRITE "${OUTPUT}" "// Generated from the catalogue file at build time; do not edit.
#include \"hostref/Catalogue.h\"

namespace {
const char kCatalogueText[] = R\"CATALOGUE(${text})CATALOGUE\";
}  // namespace

std::string_view hostref::embeddedCatalogueText() noexcept {
  return {kCatalogueText, sizeof kCatalogueText - 1};
}
")
