/*
 * Compares the system a file names for itself with the catalogue code stored for its definition,
 * and words the outcome as one sentence. The claim is first resolved to a catalogue system; the
 * cases are then tested in a fixed order, each setting the verdict and finishing the sentence
 * begun with kOpening. The order matters, since later cases rely on what earlier ones have ruled
 * out.
 */
#include "ClaimCheck.h"

#include <cctype>
#include <string>
#include <string_view>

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

// Appends a catalogue system as the report names it:
// EPSG:2913 "NAD83(HARN) / Oregon North (ft)".
void appendDescribed(std::string& out, int32_t code, bool projected) {
  const hostref::SystemInfo* info = infoOf(code, projected);
  // A code without a catalogue entry is written as its bare number, so the sentence still names
  // something.
  if (info == nullptr) {
    out += std::to_string(code);
    return;
  }
  out += hostref::codeText(info->authority, info->authorityCode);
  out += " \"";
  out += latin1ToUtf8(info->name);
  out += '"';
}

// How every sentence of the check begins.
constexpr std::string_view kOpening = "the file names its system ";

// The name the catalogue gives a system it cannot hold, or empty.
std::string otherNameOf(const std::string& authority, int64_t code, bool projected) {
  const hostref::CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  // The comparison with "ESRI" is case-sensitive, so authority must arrive in capitals, as
  // checkClaim passes it.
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
  // A code that does not parse as a 32-bit integer, or is negative, is never looked up: system
  // stays empty and the verdict is Unknown.
  const std::optional<int32_t> code = hostref::parseInt32(claim.code);
  std::optional<CatalogueSystem> system;
  if (code && *code >= 0) system = systemOfAuthority(authority, *code);
  // The sentence is written into one text, with room made once for most sentences.
  std::string& text = check.text;
  text.reserve(160);
  text = kOpening;
  // Past this test the claimed system is of the root's kind, so projected holds for both codes in
  // the lookups and in sameDefinition below.
  if (system && system->projected != projected) {
    check.verdict = ClaimCheck::Verdict::Differs;
    appendDescribed(text, system->code, system->projected);
    text += system->projected ? ", a projected" : ", a geographic";
    text += projected ? " system, but its root is a PROJCS" : " system, but its root is a GEOGCS";
    return check;
  }
  if (!system) {
    check.verdict = ClaimCheck::Verdict::Unknown;
    // The code is read only if it parsed; otherwise the sentence shows the claim alone.
    const std::string other = code ? otherNameOf(authority, *code, projected) : std::string();
    text += check.claimed;
    if (other.empty()) {
      text += ", which the catalogue does not know";
    } else {
      text += " \"";
      text += latin1ToUtf8(other);
      text += "\", a system the host cannot hold";
    }
    return check;
  }
  appendDescribed(text, system->code, projected);
  // Tested before the comparisons, so that sameDefinition and appendDescribed are never given the
  // undefined code as found.
  if (found == TavrixCode::Undefined) {
    check.verdict = ClaimCheck::Verdict::NoneFound;
    text += ", but its definition is not that system's: no catalogue system has it";
  } else if (found == system->code) {
    check.verdict = ClaimCheck::Verdict::SameSystem;
    text += ", the system found";
  } else if (sameDefinition(found, system->code, projected)) {
    check.verdict = ClaimCheck::Verdict::SameDefinition;
    text += ", of the same definition as ";
    appendDescribed(text, found, projected);
  } else {
    check.verdict = ClaimCheck::Verdict::Differs;
    text += ", but its definition is ";
    appendDescribed(text, found, projected);
    text += "'s, which differs";
  }
  return check;
}

}  // namespace prjimport
