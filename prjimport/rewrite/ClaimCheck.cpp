/*
 * Weighs the authority and code a file gives for its own system against the catalogue system found
 * for its definition, and returns a verdict with a sentence to report. The claim is first resolved
 * to a catalogue system; one that cannot be resolved, or is of the other kind (projected against
 * geographic), is answered at once. Only a resolved claim of the right kind is then compared with
 * the found code, from the closest agreement to plain difference.
 */
#include "ClaimCheck.h"

#include <cctype>

#include "ReportParts.h"
#include "host/PrjBase.h"
#include "host/ReservedCodes.h"
#include "hostref/Catalogue.h"
#include "hostref/Identification.h"
#include "hostref/ParseInteger.h"
#include "prjcommon/AsciiCase.h"
#include "rewrite/EsriWktOf.h"
#include "rewrite/SameDefinition.h"

namespace prjimport {
namespace {

// A catalogue system as the report names it: EPSG:2913 "NAD83(HARN) / Oregon North (ft)".
std::string described(int32_t code, bool projected) {
  const hostref::SystemInfo* info = infoOf(code, projected);
  // A code without a catalogue entry is shown as its bare number, since info is null here.
  if (info == nullptr) return std::to_string(code);
  return hostref::codeText(info->authority, info->authorityCode) + " \"" +
         latin1ToUtf8(info->name) + "\"";
}

// The name the catalogue gives a system it cannot hold, or empty.
std::string otherNameOf(const std::string& authority, int64_t code, bool projected) {
  const hostref::CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  // The match with "ESRI" is case-sensitive, so it relies on checkClaim having upper-cased the
  // authority.
  for (const hostref::image::OtherName& o : image.otherNames)
    if (o.projected == projected && o.esri == (authority == "ESRI") && o.authorityCode == code)
      return std::string(image.text(o.name));
  return {};
}

}  // namespace

ClaimCheck checkClaim(const SystemClaim& claim, int32_t found, bool projected) {
  ClaimCheck check;
  const std::string authority = prjcommon::asciiUppered(claim.authority);
  check.claimed = authority + ":" + claim.code;
  const std::optional<int32_t> code = hostref::parseInt32(claim.code);
  std::optional<CatalogueSystem> system;
  // Text that is no integer, or a negative one, leaves system empty and so ends as Unknown.
  if (code && *code >= 0) system = systemOfAuthority(authority, *code);
  // Must come before the comparisons below, which look up both codes under the root's own kind.
  if (system && system->projected != projected) {
    check.verdict = ClaimCheck::Verdict::Differs;
    check.text = "the file names its system " + described(system->code, system->projected) +
                 ", a " + (system->projected ? "projected" : "geographic") +
                 " system, but its root is a " + (projected ? "PROJCS" : "GEOGCS");
    return check;
  }
  if (!system) {
    check.verdict = ClaimCheck::Verdict::Unknown;
    const std::string other = code ? otherNameOf(authority, *code, projected) : std::string();
    check.text =
        "the file names its system " + check.claimed +
        (other.empty() ? ", which the catalogue does not know"
                       : " \"" + latin1ToUtf8(other) + "\", a system the host cannot hold");
    return check;
  }
  const std::string claimed = described(system->code, projected);
  // Tested first so that Undefined is never passed on as a code to sameDefinition or described.
  if (found == TavrixCode::Undefined) {
    check.verdict = ClaimCheck::Verdict::NoneFound;
    check.text = "the file names its system " + claimed +
                 ", but its definition is not that system's: no catalogue system has it";
  } else if (found == system->code) {
    check.verdict = ClaimCheck::Verdict::SameSystem;
    check.text = "the file names its system " + claimed + ", the system found";
  } else if (sameDefinition(found, system->code, projected)) {
    // Reached only when the codes differ, so equal codes always get the stronger SameSystem.
    check.verdict = ClaimCheck::Verdict::SameDefinition;
    check.text = "the file names its system " + claimed + ", of the same definition as " +
                 described(found, projected);
  } else {
    check.verdict = ClaimCheck::Verdict::Differs;
    check.text = "the file names its system " + claimed + ", but its definition is " +
                 described(found, projected) + "'s, which differs";
  }
  return check;
}

}  // namespace prjimport
