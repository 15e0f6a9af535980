/*
 * Installs a catalogue parsed from a text and puts the previous one back on destruction, so nested
 * scopes must end in reverse order.
 */
#include "ScopedCatalogue.h"

#include "Fixtures.h"
#include "hostref/Catalogue.h"

namespace testsupport {

ScopedCatalogue::ScopedCatalogue(const std::string& catalogueText)
    : previous_(installedCatalogue()) {
  // previous_ is already saved here.
  installCatalogue(hostref::parseCatalogue(catalogueText, "test catalogue"));
}

ScopedCatalogue::~ScopedCatalogue() { installCatalogue(previous_); }

std::string ScopedCatalogue::testCatalogueText() { return fixtureText("test-catalogue.tsv"); }

}  // namespace testsupport
