#include "Summary.h"

#include "ArcPrjConvertor.h"
#include "ReportParts.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "prjcommon/NumberText.h"

namespace prjimport {
namespace {

using prjcommon::numberText;

std::string quoted(const CString& text) { return "\"" + std::string(text.View()) + "\""; }

// The projected part of a summary.
std::string projectedSummary(const PrjCoorSys& p) {
  std::string out = "  projection      " +
                    std::string(ArcPrjConvertor::GetNameCode(p.getProjectionType()).View()) +
                    ", type " + std::to_string(p.getProjectionType()) + "\n";
  out += "  linear unit     " + quoted(p.getUnitName()) + " " + numberText(p.getUnit()) + " m\n";
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(p.getProjectionType());
  const std::vector<double>& values = p.getParameters();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CString* name = parameterName(record, i);
    out += (i == 0 ? "  parameters      " : "                  ") +
           (name != nullptr ? std::string(name->View()) : "#" + std::to_string(i + 1)) + " = " +
           numberText(values[i]) + "\n";
  }
  return out;
}

// The code line of a summary: the authority, code and name of the system found, and its
// area of use.
std::string codeSummary(int32_t code, bool projected) {
  if (code == TavrixCode::Undefined) return "-1 (no catalogue system matches)\n";
  const hostref::SystemInfo* info = infoOf(code, projected);
  if (info == nullptr) return std::to_string(code) + "\n";
  // The catalogue's texts are Latin-1, as the files' are; the summary writes them in UTF-8.
  std::string out = hostref::codeText(info->authority, info->authorityCode) + "  " +
                    latin1ToUtf8(info->name) + (info->deprecated ? " (deprecated)" : "") + "\n";
  if (info->area) {
    const hostref::Area& a = *info->area;
    out += "  area of use     " + latin1ToUtf8(a.name) + " (" + numberText(a.south) + " to " +
           numberText(a.north) + " N, " + numberText(a.west) + " to " + numberText(a.east) +
           " E)\n";
  }
  return out;
}

// Why no code was found and which systems came nearest, or which share the definition.
std::string identificationSummary(const hostref::Identification& identification) {
  std::string out;
  if (!identification.whyNoCode.empty())
    out += "  why no code     " + identification.whyNoCode + "\n";
  const char* heading =
      identification.whyNoCode.empty() ? "  same definition " : "  nearest         ";
  for (const hostref::Candidate& c : identification.candidates) {
    out += heading + hostref::codeText(c.authority, c.code) + " \"" + latin1ToUtf8(c.name) + "\" " +
           hostref::describeDifferences(c) + "\n";
    heading = "                  ";
  }
  return out;
}

}  // namespace

std::string summaryOf(const Conversion& conversion) {
  const GeoCoorSys& g = conversion.geographic;
  const PrjCoorSys& p = conversion.projected;
  std::string out = conversion.file + ": ";
  if (conversion.error) return out + "error: " + *conversion.error + "\n";
  if (!conversion.ok) {
    const auto& failure = conversion.report.failure;
    if (!failure) return out + "not converted\n";
    return conversion.file + ":" + std::to_string(failure->line) + ":" +
           std::to_string(failure->column) + ": not converted: " + reasonOf(*failure) + "\n";
  }

  const bool projected = holdsProjectedSystem(p);
  out += "converted\n";
  out += "  catalogue code  " + codeSummary(p.getTavrixCode(), projected);
  out += identificationSummary(conversion.identification);
  for (const std::string& warning : conversion.identification.warnings)
    out += "  warning         " + latin1ToUtf8(warning) + "\n";
  if (projected) out += "  PROJCS          " + quoted(p.getProjectionName()) + "\n";
  out += "  GEOGCS          " + quoted(g.getGeoCoorSysName()) + ", type " +
         std::to_string(g.getCoorSysType()) + "\n";
  out += "  datum           " + quoted(g.getDatumName()) + "\n";
  out += "  spheroid        " + quoted(g.getSpheroidName()) + ", type " +
         std::to_string(g.getSpheroidType()) + ", a = " + numberText(g.getEquatorialRadius()) +
         " m, 1/f = " + numberText(g.getReverseFlattening()) + "\n";
  out += "  prime meridian  " + quoted(g.getPrimeMeridianName()) + " " +
         numberText(g.getPrimeMeridian()) + "\n";
  out += "  angular unit    " + quoted(g.getUnitAngleName()) + " " + numberText(g.getUnitAngle()) +
         " rad\n";
  if (projected) out += projectedSummary(p);
  for (const std::string& note : conversion.report.notes) out += "  note            " + note + "\n";
  return out;
}

}  // namespace prjimport
