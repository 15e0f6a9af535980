#include "host/PrjBaseAPI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Matching.h"
#include "TieBreaks.h"
#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "hostref/CatalogueCallHook.h"

namespace {

using TavrixCode::Undefined;

// Puts a datum's row and its spheroid's through the object's setters, and gives the
// spheroid's row, or null when the datum carries none. The codes, which only the loads set,
// are left to the caller; the spheroid's numbers come from its row, so its type is stored
// without reading the row again.
const hostref::image::Spheroid* putDatumRow(GeoCoorSys& geoCoorSys,
                                            const hostref::CatalogueImage& image,
                                            const hostref::image::Datum& datum) {
  geoCoorSys.putDatumName(image.cstring(datum.name));
  if (datum.spheroidRow < 0) return nullptr;
  const hostref::image::Spheroid& spheroid =
      image.spheroids[static_cast<std::size_t>(datum.spheroidRow)];
  geoCoorSys.putSpheroidName(image.cstring(spheroid.name));
  geoCoorSys.putEquatorialRadius(spheroid.semiMajorAxis);
  geoCoorSys.putReverseFlattening(spheroid.inverseFlattening);
  return &spheroid;
}

}  // namespace

// The loads read the image's rows, so that loading a system makes no table; a row leads to
// the rows it refers to without a search.
void PrjBaseAPI::LoadDatum(GeoCoorSys& geoCoorSys, uint16_t code) {
  hostref::notifyCatalogueCall("LoadDatum");
  const PrjBase::Contents& contents = PrjBase::getInstance().GetContents();
  const hostref::image::Datum* datum = contents.datumRow(code);
  if (datum == nullptr) return;
  const hostref::image::Spheroid* spheroid = putDatumRow(geoCoorSys, contents.image, *datum);
  geoCoorSys.catalogueDatum_ = datum->code;
  if (spheroid != nullptr) geoCoorSys.spheroidType_ = spheroid->code;
}

void PrjBaseAPI::LoadGeoCoorSys(GeoCoorSys& geoCoorSys, uint16_t code) {
  hostref::notifyCatalogueCall("LoadGeoCoorSys");
  const PrjBase::Contents& contents = PrjBase::getInstance().GetContents();
  const hostref::image::Geographic* system = contents.geographicRow(code);
  if (system == nullptr) return;
  // LoadDatum for the system's datum, reached by its row.
  hostref::notifyCatalogueCall("LoadDatum");
  const hostref::image::Datum& datum = contents.image.datums[system->datumRow];
  const hostref::image::Spheroid* spheroid = putDatumRow(geoCoorSys, contents.image, datum);
  geoCoorSys.catalogueDatum_ = datum.code;
  if (spheroid != nullptr) geoCoorSys.spheroidType_ = spheroid->code;
  geoCoorSys.putGeoCoorSysName(contents.image.cstring(system->name));
  geoCoorSys.putCoorSysType(system->code);
  geoCoorSys.putPrimeMeridianName(contents.image.cstring(system->primeMeridianName));
  geoCoorSys.putPrimeMeridian(system->primeMeridian);
  geoCoorSys.putUnitAngleName(contents.image.cstring(system->unitAngleName));
  geoCoorSys.putUnitAngle(system->unitAngle);
}

int32_t PrjBaseAPI::FindCoorSystemByParameters(const GeoCoorSys& geoCoorSys) {
  hostref::notifyCatalogueCall("FindCoorSystemByParameters");
  const std::vector<const tagGeoCoorSysTable*>& matches = hostref::geographicMatches(geoCoorSys);
  // The matches come with the preferred system already in front, so no further choice is made
  // here.
  return matches.empty() ? Undefined : matches.front()->code;
}

int32_t PrjBaseAPI::FindProjectionSystemByParameters(const PrjCoorSys& prjCoorSys,
                                                     const GeoCoorSys& geoCoorSys) {
  hostref::notifyCatalogueCall("FindProjectionSystemByParameters");
  const std::vector<const hostref::image::Projected*>& matching =
      hostref::projectedMatches(prjCoorSys, geoCoorSys);
  if (matching.empty()) return Undefined;
  // Unlike the geographic matches, these come in class and catalogue order, so the preference is
  // applied here, by the object's projection name. The list is valid only until this thread's next
  // matching call, so the code is read from it at once.
  return hostref::preferredProjected(matching, prjCoorSys.getProjectionName().View())->code;
}
