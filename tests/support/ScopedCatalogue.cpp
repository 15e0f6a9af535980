#include "ScopedCatalogue.h"

#include "Fixtures.h"
#include "hostref/Catalogue.h"

namespace testsupport {

ScopedCatalogue::ScopedCatalogue(const std::string& catalogueText) {
  installCatalogue(hostref::parseCatalogue(catalogueText, "test catalogue"));
}

ScopedCatalogue::~ScopedCatalogue() {
  installCatalogue(hostref::parseCatalogue(hostref::embeddedCatalogueText(), "embedded"));
}

std::string ScopedCatalogue::testCatalogueText() { return fixtureText("test-catalogue.tsv"); }

}  // namespace testsupport
