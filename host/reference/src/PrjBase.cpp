#include "host/PrjBase.h"

#include "hostref/Catalogue.h"
#include "hostref/CatalogueCallHook.h"

namespace {

template <class Record>
const Record* recordAt(const std::vector<Record>& records,
                       const std::unordered_map<int32_t, std::size_t>& index, int32_t code) {
  const auto found = index.find(code);
  return found == index.end() ? nullptr : &records[found->second];
}

}  // namespace

PrjBase::PrjBase()
    : contents_(hostref::parseCatalogue(hostref::embeddedCatalogueText(), "embedded catalogue")) {}

PrjBase::~PrjBase() = default;

PrjBase& PrjBase::getInstance() {
  static PrjBase instance;
  return instance;
}

const std::vector<tagGeoCoorSysTable>& PrjBase::GetGeoCoorSysTable() const {
  hostref::notifyCatalogueCall("GetGeoCoorSysTable");
  return contents_->geographic;
}

const std::vector<tagDatumTable>& PrjBase::GetDatumTable() const {
  hostref::notifyCatalogueCall("GetDatumTable");
  return contents_->datums;
}

const std::vector<tagSpheroidTable>& PrjBase::GetSpheroidTable() const {
  hostref::notifyCatalogueCall("GetSpheroidTable");
  return contents_->spheroids;
}

const std::vector<tagPrjCoorSysTable>& PrjBase::GetPrjCoorSysTable() const {
  hostref::notifyCatalogueCall("GetPrjCoorSysTable");
  return contents_->projected;
}

const tagPrjTypeTable* PrjBase::getPrjTypeByCode(int32_t type) const {
  hostref::notifyCatalogueCall("getPrjTypeByCode");
  return recordAt(contents_->projectionTypes, contents_->projectionTypeAt, type);
}

const tagGeoCoorSysTable* PrjBase::getGeoCoorSysByCode(int32_t code) const {
  hostref::notifyCatalogueCall("getGeoCoorSysByCode");
  return recordAt(contents_->geographic, contents_->geographicAt, code);
}

const tagDatumTable* PrjBase::getDatumByCode(int32_t code) const {
  hostref::notifyCatalogueCall("getDatumByCode");
  return recordAt(contents_->datums, contents_->datumAt, code);
}

const tagSpheroidTable* PrjBase::getSpheroidByCode(int32_t code) const {
  hostref::notifyCatalogueCall("getSpheroidByCode");
  return recordAt(contents_->spheroids, contents_->spheroidAt, code);
}

const std::vector<std::size_t>& PrjBase::getPrjCoorSysPositions(int32_t geoCoorSysCode,
                                                                int32_t projectionType) const {
  hostref::notifyCatalogueCall("getPrjCoorSysPositions");
  static const std::vector<std::size_t> none;
  const auto found =
      contents_->projectedAt.find(Contents::projectedKey(geoCoorSysCode, projectionType));
  return found == contents_->projectedAt.end() ? none : found->second;
}

void installCatalogue(std::unique_ptr<const PrjBase::Contents> contents) {
  PrjBase::getInstance().contents_ = std::move(contents);
}
