// Installs a catalogue for the life of a test and puts the embedded one back afterwards.
#pragma once

#include <string>

namespace testsupport {

class ScopedCatalogue {
 public:
  // Installs the catalogue of the given text.
  explicit ScopedCatalogue(const std::string& catalogueText);
  ScopedCatalogue(const ScopedCatalogue&) = delete;
  ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;
  ~ScopedCatalogue();

  // The small catalogue of tests/fixtures/test-catalogue.tsv.
  static std::string testCatalogueText();
};

}  // namespace testsupport
