/*
 * Groups the rows of the catalogue's unheld table by the plain form of their method's name, in one
 * pass over the table, and keeps the result for each thread. Lookups then compare a plain name
 * with the few methods instead of walking the rows.
 */
#include "UnheldMethods.h"

#include <cstddef>
#include <memory>

namespace hostref {

UnheldMethods::UnheldMethods(const CatalogueContents& contents) {
  const CatalogueImage& image = contents.image;
  std::string plain;
  std::string_view lastName;
  std::size_t last = 0;
  for (uint32_t row = 0; row < image.unheld.size; ++row) {
    const std::string_view name = image.text(image.unheld[row].projection);
    // Rows of one method mostly follow each other, written alike.
    if (methods_.empty() || name != lastName) {
      plainName(name, plain);
      last = 0;
      while (last < methods_.size() && methods_[last].plain != plain) ++last;
      // Names written differently but with one plain form share a method, so its rows stay in
      // ascending order even when they are scattered.
      if (last == methods_.size()) methods_.push_back(Method{plain, {}});
      lastName = name;
    }
    methods_[last].rows.push_back(row);
  }
}

const UnheldMethods& UnheldMethods::of(const CatalogueContents& contents) {
  // Catalogues are never freed, so an address names one for good.
  thread_local const CatalogueContents* madeOf = nullptr;
  // Asking for another catalogue in the same thread replaces this, which ends references handed
  // out before.
  thread_local std::unique_ptr<UnheldMethods> made;
  if (madeOf != &contents) {
    made = std::make_unique<UnheldMethods>(contents);
    madeOf = &contents;
  }
  return *made;
}

const std::vector<uint32_t>& UnheldMethods::rowsOf(std::string_view plain) const {
  for (const Method& method : methods_)
    if (method.plain == plain) return method.rows;
  return none_;
}

}  // namespace hostref
