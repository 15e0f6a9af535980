// Installs a catalogue for the life of a test and puts the embedded one back afterwards.
#pragma once

#include <memory>
#include <string>

#include "host/PrjBase.h"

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

 private:
  std::shared_ptr<const PrjBase::Contents> previous_;  // put back at the end
};

}  // namespace testsupport
