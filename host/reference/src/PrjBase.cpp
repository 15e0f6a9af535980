/*
 * Gives the whole process one access point to the current catalogue. The table getters and the
 * lookups by code first report their name to the call hook, then pass the question on to the
 * contents. Installing a catalogue swaps those contents while the earlier ones are kept, so
 * records already handed out stay valid.
 */
#include "host/PrjBase.h"

#include <algorithm>

#include "hostref/Catalogue.h"
#include "hostref/CatalogueCallHook.h"

PrjBase::PrjBase() : contents_(hostref::embeddedCatalogueContents()) {}

PrjBase::~PrjBase() = default;

// The function-local static is made once, on first use, even when several threads arrive together.
PrjBase& PrjBase::getInstance() {
  // Never destroyed: its catalogues are kept until the process ends anyway, and taking
  // thousands of records apart at exit would only cost time.
  static PrjBase* const instance = new PrjBase;
  return *instance;
}

const std::vector<tagGeoCoorSysTable>& PrjBase::GetGeoCoorSysTable() const {
  hostref::notifyCatalogueCall("GetGeoCoorSysTable");
  return contents_->geographic();
}

const std::vector<tagDatumTable>& PrjBase::GetDatumTable() const {
  hostref::notifyCatalogueCall("GetDatumTable");
  return contents_->datums();
}

const std::vector<tagSpheroidTable>& PrjBase::GetSpheroidTable() const {
  hostref::notifyCatalogueCall("GetSpheroidTable");
  return contents_->spheroids();
}

const std::vector<tagPrjCoorSysTable>& PrjBase::GetPrjCoorSysTable() const {
  hostref::notifyCatalogueCall("GetPrjCoorSysTable");
  return contents_->projected.all();
}

const tagPrjTypeTable* PrjBase::getPrjTypeByCode(int32_t type) const {
  hostref::notifyCatalogueCall("getPrjTypeByCode");
  return contents_->projectionTypeByCode(type);
}

const tagGeoCoorSysTable* PrjBase::getGeoCoorSysByCode(int32_t code) const {
  hostref::notifyCatalogueCall("getGeoCoorSysByCode");
  return contents_->geographicByCode(code);
}

const tagDatumTable* PrjBase::getDatumByCode(int32_t code) const {
  hostref::notifyCatalogueCall("getDatumByCode");
  return contents_->datumByCode(code);
}

const tagSpheroidTable* PrjBase::getSpheroidByCode(int32_t code) const {
  hostref::notifyCatalogueCall("getSpheroidByCode");
  return contents_->spheroidByCode(code);
}

const tagPrjCoorSysTable* PrjBase::getPrjCoorSysByCode(int32_t code) const {
  hostref::notifyCatalogueCall("getPrjCoorSysByCode");
  return contents_->projected.byCode(code);
}

// The system's code is first turned into its definition class, so systems of one class share the
// same candidates. An unknown code gives an empty list, which is static because the caller
// receives a reference.
const std::vector<tagPrjCoorSysTable>& PrjBase::getPrjCoorSysCandidates(
    int32_t geoCoorSysCode, int32_t projectionType) const {
  hostref::notifyCatalogueCall("getPrjCoorSysCandidates");
  static const std::vector<tagPrjCoorSysTable> none;
  const hostref::image::Geographic* geographic = contents_->geographicRow(geoCoorSysCode);
  if (geographic == nullptr) return none;
  return contents_->projected.of(geographic->definitionClass, projectionType);
}

namespace {

// Every catalogue ever installed: none is freed before the process ends.
std::vector<std::shared_ptr<const PrjBase::Contents>>& installedCatalogues() {
  static auto* const all = new std::vector<std::shared_ptr<const PrjBase::Contents>>;
  return *all;
}

}  // namespace

// Keeps the catalogue in use as well as the new one: the embedded one was set by the constructor
// and never passed through here. Installing the same catalogue twice adds no second entry.
void installCatalogue(std::shared_ptr<const PrjBase::Contents> contents) {
  std::vector<std::shared_ptr<const PrjBase::Contents>>& all = installedCatalogues();
  for (const auto& kept : {PrjBase::getInstance().contents_, contents})
    if (std::find(all.begin(), all.end(), kept) == all.end()) all.push_back(kept);
  // Comes last, once the old contents have an owner in the list; otherwise this assignment could
  // free records that callers still point to.
  PrjBase::getInstance().contents_ = std::move(contents);
}

std::shared_ptr<const PrjBase::Contents> installedCatalogue() {
  return PrjBase::getInstance().contents_;
}
