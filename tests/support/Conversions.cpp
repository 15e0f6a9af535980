/*
 * Feeds a text to ArcPrjConvertor::LoadArcPrj through a temporary TextFile and returns its answer
 * together with the objects it filled. The rejection check goes through the plain conversion, so a
 * field that LoadArcPrj leaves untouched still holds junk and fails the check.
 */
#include "Conversions.h"

#include <gtest/gtest.h>

#include "ArcPrjConvertor.h"
#include "ResetState.h"
#include "TextFile.h"

namespace testsupport {

Converted convertText(const std::string& text) {
  Converted result{false, GeoCoorSys(), PrjCoorSys()};
  result.geo.putGeoCoorSysName("junk");
  result.geo.putCoorSysType(12345);
  result.geo.putUnitAngle(9.0);
  result.prj.putProjectionName("junk");
  result.prj.putTavrixCode(777);
  result.prj.AddParameter(5.0);
  TextFile file(text);
  result.ok = ArcPrjConvertor::LoadArcPrj(result.geo, result.prj, file.file());
  return result;
}

Reported reportText(const std::string& text) {
  Reported result{false, GeoCoorSys(), PrjCoorSys(), PrjReadReport()};
  // Puts a note in the report before the call, so a test can tell whether the call replaces old
  // notes or adds to them.
  result.report.notes.emplace_back("left from an earlier call");
  TextFile file(text);
  result.ok = ArcPrjConvertor::LoadArcPrj(result.geo, result.prj, file.file(), result.report);
  return result;
}

void expectRejected(const std::string& text, const std::string& what) {
  const Converted r = convertText(text);
  EXPECT_FALSE(r.ok) << what;
  EXPECT_TRUE(isReset(r.geo)) << what;
  EXPECT_TRUE(isReset(r.prj)) << what;
}

}  // namespace testsupport
