// The catalogue's contents as the host hands them out, made from a checked image.
#include <algorithm>
#include <utility>

#include "CatalogueReader.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// The host's records of image, which storage keeps unless it lives as long as the library.
std::shared_ptr<const CatalogueContents> contentsOf(const CatalogueImage& image,
                                                    std::shared_ptr<const void> storage) {
  // Every image table is walked once and in order, so a record's position in its vector equals its
  // row in the image.
  auto contents = std::make_shared<CatalogueContents>();
  CatalogueContents& c = *contents;
  c.image = image;
  c.imageStorage = std::move(storage);

  c.spheroids.reserve(image.spheroids.size);
  for (const image::Spheroid& r : image.spheroids) {
    // The position is taken before the push, so it is the one this record is about to get. Aliases
    // share their record's code and are left out, so a lookup by code lands on the record itself.
    if (!r.alias) c.spheroidAt.emplace(r.code, c.spheroids.size());
    c.spheroids.push_back(
        {r.code, image.cstring(r.name), r.semiMajorAxis, r.inverseFlattening, r.alias});
  }
  c.datums.reserve(image.datums.size);
  for (const image::Datum& r : image.datums) {
    if (!r.alias) c.datumAt.emplace(r.code, c.datums.size());
    c.datums.push_back({r.code, image.cstring(r.name), r.spheroidCode, r.alias});
  }
  c.geographic.reserve(image.geographic.size);
  for (const image::Geographic& r : image.geographic) {
    if (!r.alias) {
      c.geographicAt.emplace(r.code, c.geographic.size());
      c.geographicClassOf.emplace(r.code, r.definitionClass);
      // Lists positions in c.geographic, not codes, and without aliases, so a system appears once
      // under its datum.
      c.geographicOfDatum[r.datumCode].push_back(c.geographic.size());
    }
    c.geographic.push_back({r.code, image.cstring(r.name), r.datumCode,
                            image.cstring(r.primeMeridianName), r.primeMeridian,
                            image.cstring(r.unitAngleName), r.unitAngle, r.alias});
  }
  c.projectionTypes.reserve(image.projectionTypes.size);
  for (const image::ProjectionType& r : image.projectionTypes) {
    c.projectionTypeAt.emplace(r.type, c.projectionTypes.size());
    tagPrjTypeTable type{};
    type.type = r.type;
    type.parameterCount = r.parameterCount;
    for (int32_t i = 0; i < r.parameterCount; ++i)
      type.parameterName[i] = image.cstring(r.parameterName[i]);
    // Grows in step with projectionTypes, one entry for each type at the same position;
    // agreementOf depends on that. It must also come before the move below, which empties type.
    c.agreements.emplace_back(type);
    c.projectionTypes.push_back(std::move(type));
  }
  // Attached to the copy inside contents rather than to the parameter, which may be a local of the
  // caller, as in contentsOfTexts.
  c.projected.attach(c.image);
  return contents;
}

std::shared_ptr<const CatalogueContents> contentsOfTexts(const std::vector<CatalogueText>& files) {
  auto owned = std::make_shared<OwnedCatalogueImage>(readCatalogueTexts(files));
  // The view points into the owned image. Moving the shared pointer afterwards hands on ownership
  // without moving the image itself, so the view stays good for as long as the contents keep the
  // storage.
  const CatalogueImage image = owned->view();
  return contentsOf(image, std::move(owned));
}

std::shared_ptr<const CatalogueContents> contentsOfText(CatalogueText file) {
  return contentsOfTexts({std::move(file)});
}

}  // namespace

// A binary search for the first entry with this name, then a walk over its equals. The index is
// sorted by plain form, so plain must already be in that form; an unknown name gives an empty
// list.
std::vector<int32_t> datumsNamed(const CatalogueContents& contents, std::string_view plain) {
  const CatalogueImage& image = contents.image;
  const image::DatumName* named =
      std::lower_bound(image.datumNames.begin(), image.datumNames.end(), plain,
                       [&](const image::DatumName& d, std::string_view wanted) {
                         return image.text(d.plain) < wanted;
                       });
  std::vector<int32_t> codes;
  for (; named != image.datumNames.end() && image.text(named->plain) == plain; ++named)
    codes.push_back(named->code);
  return codes;
}

// The index is sorted by kind and then by name, geographic systems first, so the matches form one
// run. The result points into the image and has size 0 when nothing matches.
Rows<image::SystemName> systemsNamed(const CatalogueContents& contents, std::string_view plain,
                                     bool projected) {
  const CatalogueImage& image = contents.image;
  const auto key = [&](const image::SystemName& n) {
    return std::make_pair(n.projected, image.text(n.plain));
  };
  const std::pair<bool, std::string_view> wanted{projected, plain};
  const image::SystemName* first =
      std::lower_bound(image.systemNames.begin(), image.systemNames.end(), wanted,
                       [&](const image::SystemName& n, const auto& w) { return key(n) < w; });
  const image::SystemName* last = first;
  while (last != image.systemNames.end() && key(*last) == wanted) ++last;
  return {first, static_cast<std::size_t>(last - first)};
}

// Finds the entry by the address of type, so type must be an element of contents.projectionTypes
// itself; a copy of one would give a meaningless position.
const TypeAgreement& agreementOf(const CatalogueContents& contents, const tagPrjTypeTable& type) {
  return contents.agreements[static_cast<std::size_t>(&type - contents.projectionTypes.data())];
}

const SystemInfo* systemInfo(const CatalogueContents& contents, int32_t code, bool projected) {
  return contents.projected.info(code, projected);
}

std::shared_ptr<const CatalogueContents> parseCatalogue(std::string_view text,
                                                        const std::string& sourceName) {
  return contentsOfText({sourceName, std::string(text)});
}

// No storage is handed over, because the embedded image lives as long as the library.
std::shared_ptr<const CatalogueContents> parseEmbeddedCatalogue() {
  return contentsOf(embeddedCatalogueImage(), nullptr);
}

std::shared_ptr<const CatalogueContents> readCatalogueFile(const std::string& path) {
  return contentsOfText(readCatalogueText(path));
}

std::shared_ptr<const CatalogueContents> readCatalogueFiles(
    const std::optional<std::string>& base, const std::vector<std::string>& additions) {
  std::vector<CatalogueText> files;
  // The embedded image holds no text to append to; written back, it reads as itself.
  files.push_back(
      base ? readCatalogueText(*base)
           : CatalogueText{"embedded catalogue", catalogueTextOf(embeddedCatalogueImage())});
  // Additions follow the base and are read with it as one catalogue: they may alias the base's
  // records, but repeating a code of the same table fails.
  for (const std::string& path : additions) files.push_back(readCatalogueText(path));
  return contentsOfTexts(files);
}

}  // namespace hostref
