/*
 * Fills geographic objects from the catalogue by code, and finds the code of the system that an
 * object's values describe. The loads copy fields from the image's rows; the finds rely on the
 * shared matching rule and give Undefined when nothing matches.
 */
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

void loadSpheroid(GeoCoorSys& geoCoorSys, const hostref::CatalogueImage& image,
                  const hostref::image::Spheroid& spheroid) {
  geoCoorSys.putSpheroidName(image.cstring(spheroid.name));
  geoCoorSys.putSpheroidType(spheroid.code);
  geoCoorSys.putEquatorialRadius(spheroid.semiMajorAxis);
  geoCoorSys.putReverseFlattening(spheroid.inverseFlattening);
}

}  // namespace

// The loads read the image's rows, so that loading a system makes no table.
void PrjBaseAPI::LoadDatum(GeoCoorSys& geoCoorSys, uint16_t code) {
  hostref::notifyCatalogueCall("LoadDatum");
  const PrjBase::Contents& contents = PrjBase::getInstance().GetContents();
  const hostref::image::Datum* datum = contents.datumRow(code);
  if (datum == nullptr) return;
  geoCoorSys.putDatumName(contents.image.cstring(datum->name));
  geoCoorSys.catalogueDatum_ = datum->code;
  if (const hostref::image::Spheroid* spheroid = contents.spheroidRow(datum->spheroidCode))
    loadSpheroid(geoCoorSys, contents.image, *spheroid);
}

void PrjBaseAPI::LoadGeoCoorSys(GeoCoorSys& geoCoorSys, uint16_t code) {
  hostref::notifyCatalogueCall("LoadGeoCoorSys");
  const PrjBase::Contents& contents = PrjBase::getInstance().GetContents();
  const hostref::image::Geographic* system = contents.geographicRow(code);
  if (system == nullptr) return;
  // Sets the datum and spheroid fields through the public load, so the hook hears of LoadDatum as
  // well. If the datum is unknown, the system's own fields below are still written.
  LoadDatum(geoCoorSys, static_cast<uint16_t>(system->datumCode));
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
