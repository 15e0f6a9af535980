// Reading catalogue files into a checked image, every rule of the format checked.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostref/Catalogue.h"
#include "hostref/CatalogueImage.h"

namespace hostref {

// An image with its own storage: the pool is the catalogue's text, and every name a run
// of it.
template <class Row>
using VectorOf = std::vector<Row>;

struct OwnedCatalogueImage : CatalogueTables<VectorOf> {
  std::string pool;

  // The image; valid while this lives, unchanged.
  CatalogueImage view() const;
};

// The text of the catalogue file at path, named by its path. Throws CatalogueError when the
// file cannot be opened or read.
CatalogueText readCatalogueText(const std::string& path);

// The image as catalogue text that reads as the same image: every record, alias and comment
// naming a source, each table in the image's order.
std::string catalogueTextOf(const CatalogueImage& image);

// Reads the files as one catalogue, in order (a later one may refer to the records of an
// earlier one). Throws CatalogueError, "NAME:LINE: reason", on the first broken rule.
OwnedCatalogueImage readCatalogueTexts(const std::vector<CatalogueText>& files);

}  // namespace hostref
