// The catalogue's contents as the host hands them out, read from a checked image: its
// tables of host records made when first asked for, and the lookups by code and by name.
#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "CatalogueReader.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// A table of host records, made from an image's rows on the first call of get.
template <class Record>
class LazyTable {
 public:
  template <class Make>
  const std::vector<Record>& get(Make&& make) const {
    std::call_once(made_, [&] { records_ = make(); });
    return records_;
  }

 private:
  mutable std::once_flag made_;
  mutable std::vector<Record> records_;
};

// The position of the record with this code in an index by code, or null.
template <class Row>
const image::RowAt<Row, image::ByCode>* findByCode(
    const Rows<image::RowAt<Row, image::ByCode>>& index, const Rows<Row>& rows, int32_t code) {
  const auto* found = std::lower_bound(index.begin(), index.end(), code,
                                       [&](const image::RowAt<Row, image::ByCode>& at,
                                           int32_t wanted) { return rows[at.row].code < wanted; });
  return found != index.end() && rows[found->row].code == code ? found : nullptr;
}

// Fills a projection type's host record, as made, from its row.
void fillTypeRecord(tagPrjTypeTable& type, const CatalogueImage& image,
                    const image::ProjectionType& r) {
  type.type = r.type;
  type.parameterCount = r.parameterCount;
  for (int32_t i = 0; i < r.parameterCount; ++i)
    type.parameterName[i] = image.cstring(r.parameterName[i]);
}

// A projection type's host record and how its values compare, made on the first request
// for that type alone.
class TypeRecord {
 public:
  const tagPrjTypeTable& record(const CatalogueImage& image, const image::ProjectionType& r) {
    std::call_once(made_, [&] {
      fillTypeRecord(record_.emplace(), image, r);
      agreement_.emplace(*record_);
    });
    return *record_;
  }
  const TypeAgreement& agreement(const CatalogueImage& image, const image::ProjectionType& r) {
    record(image, r);
    return *agreement_;
  }

 private:
  std::once_flag made_;
  std::optional<tagPrjTypeTable> record_;  // none until made, so that a type costs nothing before
  std::optional<TypeAgreement> agreement_;
};

std::shared_ptr<const CatalogueContents> contentsOfTexts(const std::vector<CatalogueText>& files) {
  auto owned = std::make_shared<OwnedCatalogueImage>(readCatalogueTexts(files));
  const CatalogueImage image = owned->view();
  return std::make_shared<const CatalogueContents>(image, std::move(owned));
}

std::shared_ptr<const CatalogueContents> contentsOfText(CatalogueText file) {
  return contentsOfTexts({std::move(file)});
}

}  // namespace
}  // namespace hostref

using hostref::CatalogueImage;
using hostref::Rows;
namespace image = hostref::image;

struct PrjBase::Contents::Tables {
  hostref::LazyTable<tagSpheroidTable> spheroids;
  hostref::LazyTable<tagDatumTable> datums;
  hostref::LazyTable<tagGeoCoorSysTable> geographic;
  // By row of the image's projection types: what projectionTypeByCode and agreementOf give.
  std::unique_ptr<hostref::TypeRecord[]> types;
  // The geographic systems' names, then the projected systems': the parts of the image's
  // systemNames, each in the order of its plain forms.
  Rows<image::SystemName> names[2];
};

PrjBase::Contents::Contents(const CatalogueImage& rows, std::shared_ptr<const void> storage)
    : image(rows), imageStorage(std::move(storage)), tables_(std::make_unique<Tables>()) {
  tables_->types = std::make_unique<hostref::TypeRecord[]>(image.projectionTypes.size);
  const image::SystemName* projectedNames =
      std::partition_point(image.systemNames.begin(), image.systemNames.end(),
                           [](const image::SystemName& n) { return !n.projected; });
  const auto part = [](const image::SystemName* from, const image::SystemName* to) {
    return Rows<image::SystemName>{from, static_cast<std::size_t>(to - from)};
  };
  tables_->names[0] = part(image.systemNames.begin(), projectedNames);
  tables_->names[1] = part(projectedNames, image.systemNames.end());
  projected.attach(this->image);
}

PrjBase::Contents::~Contents() = default;

const PrjBase::Contents::Tables& PrjBase::Contents::tables() const { return *tables_; }

const std::vector<tagSpheroidTable>& PrjBase::Contents::spheroids() const {
  return tables().spheroids.get([&] {
    // Each record made once, at its place, as the geographic records are.
    std::vector<tagSpheroidTable> records;
    records.reserve(image.spheroids.size);
    for (const image::Spheroid& r : image.spheroids)
      records.push_back(
          {r.code, image.cstring(r.name), r.semiMajorAxis, r.inverseFlattening, r.alias});
    return records;
  });
}

const std::vector<tagDatumTable>& PrjBase::Contents::datums() const {
  return tables().datums.get([&] {
    // Each record made once, at its place, as the geographic records are.
    std::vector<tagDatumTable> records;
    records.reserve(image.datums.size);
    for (const image::Datum& r : image.datums)
      records.push_back({r.code, image.cstring(r.name), r.spheroidCode, r.alias});
    return records;
  });
}

const std::vector<tagGeoCoorSysTable>& PrjBase::Contents::geographic() const {
  return tables().geographic.get([&] {
    // Each record made once, at its place, without clearing it first: the name is made at
    // its size from the image's text, and the meridian's and the unit's names are read where
    // the image holds them.
    std::vector<tagGeoCoorSysTable> records;
    records.reserve(image.geographic.size);
    for (const image::Geographic& r : image.geographic)
      records.push_back({r.code, image.cstring(r.name), r.datumCode,
                         image.text(r.primeMeridianName), r.primeMeridian,
                         image.text(r.unitAngleName), r.unitAngle, r.alias});
    return records;
  });
}

const tagSpheroidTable* PrjBase::Contents::spheroidByCode(int32_t code) const {
  const auto* at = hostref::findByCode(image.spheroidsByCode, image.spheroids, code);
  return at != nullptr ? &spheroids()[at->row] : nullptr;
}

const tagDatumTable* PrjBase::Contents::datumByCode(int32_t code) const {
  const auto* at = hostref::findByCode(image.datumsByCode, image.datums, code);
  return at != nullptr ? &datums()[at->row] : nullptr;
}

const tagGeoCoorSysTable* PrjBase::Contents::geographicByCode(int32_t code) const {
  const auto* at = hostref::findByCode(image.geographicByCode, image.geographic, code);
  return at != nullptr ? &geographic()[at->row] : nullptr;
}

const image::Spheroid* PrjBase::Contents::spheroidRow(int32_t code) const {
  const auto* at = hostref::findByCode(image.spheroidsByCode, image.spheroids, code);
  return at != nullptr ? &image.spheroids[at->row] : nullptr;
}

const image::Datum* PrjBase::Contents::datumRow(int32_t code) const {
  const auto* at = hostref::findByCode(image.datumsByCode, image.datums, code);
  return at != nullptr ? &image.datums[at->row] : nullptr;
}

const image::Geographic* PrjBase::Contents::geographicRow(int32_t code) const {
  const auto* at = hostref::findByCode(image.geographicByCode, image.geographic, code);
  return at != nullptr ? &image.geographic[at->row] : nullptr;
}

const image::Geographic* PrjBase::Contents::geographicRowOf(
    const tagGeoCoorSysTable& record) const {
  if (record.alias) return geographicRow(record.code);
  // The table holds each row's record at the row's place.
  const std::vector<tagGeoCoorSysTable>& records = geographic();
  return &image.geographic[static_cast<std::size_t>(&record - records.data())];
}

const tagPrjTypeTable* PrjBase::Contents::projectionTypeByCode(int32_t type) const {
  // A handful of types: a walk of the rows.
  for (std::size_t i = 0; i < image.projectionTypes.size; ++i)
    if (image.projectionTypes[i].type == type)
      return &tables().types[i].record(image, image.projectionTypes[i]);
  return nullptr;
}

Rows<image::RowAt<image::Geographic, image::ByDatum>> PrjBase::Contents::geographicOfDatum(
    int32_t datumCode) const {
  using At = image::RowAt<image::Geographic, image::ByDatum>;
  const auto datumAt = [&](const At& at) { return image.geographic[at.row].datumCode; };
  const At* first =
      std::lower_bound(image.geographicByDatum.begin(), image.geographicByDatum.end(), datumCode,
                       [&](const At& at, int32_t wanted) { return datumAt(at) < wanted; });
  const At* last = first;
  while (last != image.geographicByDatum.end() && datumAt(*last) == datumCode) ++last;
  return {first, static_cast<std::size_t>(last - first)};
}

const Rows<image::SystemName>& PrjBase::Contents::systemNamesOf(bool ofProjected) const {
  return tables().names[ofProjected ? 1 : 0];
}

const hostref::TypeAgreement& PrjBase::Contents::agreementOf(const tagPrjTypeTable& type) const {
  for (std::size_t i = 0; i < image.projectionTypes.size; ++i)
    if (image.projectionTypes[i].type == type.type)
      return tables().types[i].agreement(image, image.projectionTypes[i]);
  throw std::logic_error("agreementOf: a projection type of another catalogue");
}

namespace hostref {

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

Rows<image::SystemName> systemsNamed(const CatalogueContents& contents, std::string_view plain,
                                     bool projected) {
  const CatalogueImage& image = contents.image;
  // Within the kind's part the names are in the order of their plain forms alone.
  const Rows<image::SystemName>& names = contents.systemNamesOf(projected);
  const image::SystemName* first =
      std::partition_point(names.begin(), names.end(),
                           [&](const image::SystemName& n) { return image.text(n.plain) < plain; });
  const image::SystemName* last = first;
  while (last != names.end() && image.text(last->plain) == plain) ++last;
  return {first, static_cast<std::size_t>(last - first)};
}

const SystemInfo* systemInfo(const CatalogueContents& contents, int32_t code, bool projected) {
  return contents.projected.info(code, projected);
}

std::shared_ptr<const CatalogueContents> parseCatalogue(std::string_view text,
                                                        const std::string& sourceName) {
  return contentsOfText({sourceName, std::string(text)});
}

std::shared_ptr<const CatalogueContents> embeddedCatalogueContents() {
  return std::make_shared<const CatalogueContents>(embeddedCatalogueImage(), nullptr);
}

std::shared_ptr<const CatalogueContents> readCatalogueFile(const std::string& path) {
  return contentsOfText(readCatalogueText(path));
}

std::shared_ptr<const CatalogueContents> catalogueOfTexts(std::optional<CatalogueText> base,
                                                          std::vector<CatalogueText> additions) {
  std::vector<CatalogueText> files;
  files.reserve(additions.size() + 1);
  // The embedded image holds no text to append to; written back, it reads as itself.
  files.push_back(
      base ? std::move(*base)
           : CatalogueText{"embedded catalogue", catalogueTextOf(embeddedCatalogueImage())});
  for (CatalogueText& file : additions) files.push_back(std::move(file));
  return contentsOfTexts(files);
}

std::shared_ptr<const CatalogueContents> readCatalogueFiles(
    const std::optional<std::string>& base, const std::vector<std::string>& additions) {
  std::optional<CatalogueText> baseText;
  if (base) baseText = readCatalogueText(*base);
  std::vector<CatalogueText> texts;
  texts.reserve(additions.size());
  for (const std::string& path : additions) texts.push_back(readCatalogueText(path));
  return catalogueOfTexts(std::move(baseText), std::move(texts));
}

}  // namespace hostref
