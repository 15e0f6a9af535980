// The catalogue's systems the host cannot hold, by the plain form of their method's name, so
// that a file's method is looked for among a few methods rather than every system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hostref/Catalogue.h"

namespace hostref {

// The unheld systems of one catalogue by method, made once for it (in each thread that asks).
class UnheldMethods {
 public:
  explicit UnheldMethods(const CatalogueContents& contents);

  // Those of contents, made on first use.
  static const UnheldMethods& of(const CatalogueContents& contents);

  // The rows of the image's unheld table whose method has this plain form (see plainName),
  // in row order; empty when none has.
  const std::vector<uint32_t>& rowsOf(std::string_view plain) const;

 private:
  struct Method {
    std::string plain;
    std::vector<uint32_t> rows;
  };
  std::vector<Method> methods_;  // in the order of their first row
  std::vector<uint32_t> none_;
};

}  // namespace hostref
