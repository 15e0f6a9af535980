// The host's catalogue: every known spheroid, datum, geographic and projected system and
// projection type, in catalogue order. One instance per process; the converters only read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/CatalogueRecords.h"

class PrjBase {
 public:
  // The one instance, never null; holds the embedded catalogue until another is installed.
  static PrjBase& getInstance();

  PrjBase(const PrjBase&) = delete;
  PrjBase& operator=(const PrjBase&) = delete;
  ~PrjBase();

  // The records in catalogue order; the same sequences on every call.
  const std::vector<tagGeoCoorSysTable>& GetGeoCoorSysTable() const;
  const std::vector<tagDatumTable>& GetDatumTable() const;
  const std::vector<tagSpheroidTable>& GetSpheroidTable() const;
  const std::vector<tagPrjCoorSysTable>& GetPrjCoorSysTable() const;

  // The record of a projection type, or null when the catalogue has none.
  const tagPrjTypeTable* getPrjTypeByCode(int32_t type) const;
  // The record with this code, or null.
  const tagGeoCoorSysTable* getGeoCoorSysByCode(int32_t code) const;
  const tagDatumTable* getDatumByCode(int32_t code) const;
  const tagSpheroidTable* getSpheroidByCode(int32_t code) const;
  // The projected record with this code, or null (never a further definition).
  const tagPrjCoorSysTable* getPrjCoorSysByCode(int32_t code) const;
  // The projected records and further definitions on geographic systems of the same
  // definition as geoCoorSysCode with this projection type, in catalogue order (empty when
  // there are none).
  const std::vector<tagPrjCoorSysTable>& getPrjCoorSysCandidates(int32_t geoCoorSysCode,
                                                                 int32_t projectionType) const;

  // The whole catalogue, for the reference host's own reports.
  struct Contents;
  const Contents& GetContents() const { return *contents_; }

 private:
  friend void installCatalogue(std::shared_ptr<const Contents> contents);
  friend std::shared_ptr<const Contents> installedCatalogue();
  PrjBase();

  std::shared_ptr<const Contents> contents_;  // replaced whole by installCatalogue
};
