#include "host/PrjBase.h"


#include "hostref/Catalogue.h"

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
  return contents_->geographic;
}

const std::vector<tagDatumTable>& PrjBase::GetDatumTable() const { return contents_->datums; }

const std::vector<tagSpheroidTable>& PrjBase::GetSpheroidTable() const {
  return contents_->spheroids;
}

const std::vector<tagPrjCoorSysTable>& PrjBase::GetPrjCoorSysTable() const {
  return contents_->projected;
}

const tagPrjTypeTable* PrjBase::getPrjTypeByCode(int32_t type) const {
  return recordAt(contents_->projectionTypes, contents_->projectionTypeAt, type);
}

const tagGeoCoorSysTable* PrjBase::getGeoCoorSysByCode(int32_t code) const {
  return recordAt(contents_->geographic, contents_->geographicAt, code);
}

const tagDatumTable* PrjBase::getDatumByCode(int32_t code) const {
  return recordAt(contents_->datums, contents_->datumAt, code);
}

const tagSpheroidTable* PrjBase::getSpheroidByCode(int32_t code) const {
  return recordAt(contents_->spheroids, contents_->spheroidAt, code);
}

void installCatalogue(std::unique_ptr<const PrjBase::Contents> contents) {
  PrjBase::getInstance().contents_ = std::move(contents);
}
