#include "Summary.h"

#include "Answer.h"
#include "ArcPrjConvertor.h"
#include "DataReport.h"
#include "ReportParts.h"
#include "UnheldReading.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "prjcommon/NumberText.h"

namespace prjimport {
namespace {

using prjcommon::numberText;

// A name of the file or the catalogue, quoted, its control characters escaped.
std::string quoted(const CString& text) { return "\"" + shownName(text.View()) + "\""; }

// Where a value the host holds came from: "(catalogue 7019)" for a catalogue record's code,
// otherwise the host's type and what it means.
std::string origin(int32_t code, bool known) {
  if (known) return "(catalogue " + std::to_string(code) + ")";
  if (code == TavrixCode::Custom) return "(host type 999: built from the file's values)";
  return "(host type " + std::to_string(code) + ")";
}

// The datum's name, and whether the host holds a catalogue datum or the file's name.
std::string datumSummary(const GeoCoorSys& g) {
  const int32_t code = g.getCatalogueDatum();
  if (code == TavrixCode::Undefined) return quoted(g.getDatumName()) + " (the file's)";
  return quoted(g.getDatumName()) + " " + origin(code, true);
}

// The projection as the file names it, beside the host's type and its name for that type.
std::string projectionSummary(const Conversion& conversion) {
  const PrjCoorSys& p = conversion.projected;
  const std::string host(ArcPrjConvertor::GetNameCode(p.getProjectionType()).View());
  const std::string type = "host type " + std::to_string(p.getProjectionType());
  if (conversion.fileProjection.empty() || conversion.fileProjection == host)
    return shownName(host) + " (" + type + ")";
  return shownName(conversion.fileProjection) + " (" + type + ", " + shownName(host) + ")";
}

// A latitude or longitude with its hemisphere letter: "32.53°N", "118.15°W".
std::string degreesText(double value, char positive, char negative) {
  return numberText(value < 0 ? -value : value) + "\xC2\xB0" + (value < 0 ? negative : positive);
}

// An area's box, south to north, then west to east.
std::string boxText(const hostref::Area& a) {
  return degreesText(a.south, 'N', 'S') + " to " + degreesText(a.north, 'N', 'S') + ", " +
         degreesText(a.west, 'E', 'W') + " to " + degreesText(a.east, 'E', 'W');
}

// The projected part of a summary.
std::string projectedSummary(const Conversion& conversion) {
  const PrjCoorSys& p = conversion.projected;
  std::string out = "  projection      " + projectionSummary(conversion) + "\n";
  out += "  linear unit     " + quoted(p.getUnitName()) + " " + numberText(p.getUnit()) + " m\n";
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(p.getProjectionType());
  const std::vector<double>& values = p.getParameters();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CString* name = parameterName(record, i);
    out += (i == 0 ? "  parameters      " : "                  ") +
           (name != nullptr ? shownName(name->View()) : "#" + std::to_string(i + 1)) + " = " +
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
                    shownName(info->name) + (info->deprecated ? " (deprecated)" : "") + "\n";
  if (info->area)
    out += "  area of use     " + shownName(info->area->name) + " (" + boxText(*info->area) + ")\n";
  return out;
}

// Why no code was found and which systems came nearest, or which share the definition.
std::string identificationSummary(const hostref::Identification& identification) {
  std::string out;
  if (!identification.whyNoCode.empty())
    out += "  why no code     " + shownName(identification.whyNoCode) + "\n";
  const char* heading =
      identification.whyNoCode.empty() ? "  same definition " : "  nearest         ";
  for (const hostref::Candidate& c : identification.candidates) {
    out += heading + hostref::codeText(c.authority, c.code) + " \"" + shownName(c.name) + "\" " +
           shownName(hostref::describeDifferences(c)) + "\n";
    heading = "                  ";
  }
  return out;
}

// The lines of a file the second reading could parse: what the
// same converter made of the text in ESRI form, and each change made to write it.
std::string rewriteSummary(const Conversion& conversion) {
  const EsriRewrite& rewrite = *conversion.rewrite;
  const Conversion* rewritten = conversion.rewritten.get();
  std::string out = "  as ESRI WKT     ";
  if (rewrite.notWritten) {
    out += "not written: " + shownName(*rewrite.notWritten) + " (" +
           std::to_string(rewrite.notWrittenPlace.line) + ":" +
           std::to_string(rewrite.notWrittenPlace.column) + ")\n";
  } else if (rewritten == nullptr || rewritten->error) {
    out += "not converted\n";
  } else if (!rewritten->ok) {
    out += "not converted: ";
    if (const auto& failure = rewritten->report.failure)
      out +=
          reasonOf(*failure) + " (column " + std::to_string(failure->column) + " of the ESRI WKT)";
    out += "\n";
  } else {
    out += codeSummary(rewritten->projected.getTavrixCode(),
                       holdsProjectedSystem(rewritten->projected));
    out += identificationSummary(rewritten->identification);
    for (const std::string& warning : rewritten->identification.warnings)
      out += "  warning         " + shownName(warning) + "\n";
    if (const auto& claim = conversion.claim)
      out += (claim->warning() ? "  warning         " : "  claim           ") +
             shownName(claim->text) + "\n";
  }
  const char* heading = "  change          ";
  for (const RewriteChange& c : rewrite.changes) {
    out += heading + std::to_string(c.place.line) + ":" + std::to_string(c.place.column) + " " +
           shownName(c.change) + "\n";
    heading = "                  ";
  }
  return out;
}

// The first lines of a file that names a system the host cannot hold: the system, why the
// host cannot import it, and its area of use; empty for any other file.
std::string unheldSummary(const Conversion& conversion, const std::string& lead) {
  const hostref::UnheldSystem* system = unheldAnswerOf(conversion);
  if (system == nullptr) return {};
  std::string out = lead + unheldHeadline(*system) + "\n";
  if (const auto& area = system->info.area)
    out += "  area of use     " + shownName(area->name) + " (" + boxText(*area) + ")\n";
  for (const hostref::Replacement& r : system->info.replacedBy)
    out += "  replaced by     " + hostref::codeText(r.authority, r.code) + "  " +
           shownName(r.name) + "\n";
  return out;
}

// The system named, as a headline begins: "EPSG:4326 WGS 84".
std::string systemText(const hostref::SystemInfo& info) {
  return hostref::codeText(info.authority, info.authorityCode) + " " + shownName(info.name) +
         (info.deprecated ? " (deprecated)" : "");
}

// How the rewrite's answer was had: "after rewriting into ESRI's form (3 changes)".
std::string afterRewriting(const Conversion& conversion) {
  return "after rewriting into ESRI's form (" + changesText(conversion.rewrite->changes.size()) +
         ")";
}

// Why a reading that converted names no system, after the headline's words.
std::string withoutCode(const Conversion& reading) {
  const std::string& why = reading.identification.whyNoCode;
  return why.empty() ? ", without a code" : ", without a code: " + shownName(why);
}

// The lines of a file that did not convert as written: the answer first (the system the
// rewrite converts to, or one the host cannot hold), then why the file as written did not
// convert; or, when nothing was found, why, as the headline.
std::string notConvertedSummary(const Conversion& conversion, const std::string& lead) {
  const std::string file = shownText(conversion.file);
  const auto& failure = conversion.report.failure;
  const std::string reason =
      failure ? shownName(headlineReasonOf(conversion, *failure)) : std::string();
  const Answer answer = answerOf(conversion);
  std::string out;
  switch (answer.kind) {
    case AnswerKind::AfterRewriting:
      out =
          lead + systemText(*answer.system) + " \xE2\x80\x94 " + afterRewriting(conversion) + "\n";
      break;
    case AnswerKind::WithoutCode:
      out = lead + "converted " + afterRewriting(conversion) + withoutCode(*answer.reading) + "\n";
      break;
    case AnswerKind::HostCannotHold:
      out = unheldSummary(conversion, lead);
      break;
    default:
      // Nothing names a system: the reason is the headline, where an editor finds it.
      out = !failure ? lead + "not converted\n"
                     : file + ":" + std::to_string(failure->line) + ":" +
                           std::to_string(failure->column) + ": not converted: " + reason + "\n";
      break;
  }
  if (!out.empty() && answer.kind != AnswerKind::NotConverted) {
    out += "  as written      not converted";
    if (failure)
      out += " at " + std::to_string(failure->line) + ":" + std::to_string(failure->column) + ": " +
             reason;
    out += "\n";
  }
  if (conversion.rewrite) out += rewriteSummary(conversion);
  if (conversion.data) out += dataSummary(*conversion.data);
  return out;
}

}  // namespace

std::string summaryOf(const Conversion& conversion) {
  const GeoCoorSys& g = conversion.geographic;
  const PrjCoorSys& p = conversion.projected;
  const std::string file = shownText(conversion.file);
  std::string out = file + ": ";
  if (conversion.error) return out + "error: " + shownText(*conversion.error) + "\n";
  if (!conversion.ok) return notConvertedSummary(conversion, out);

  const bool projected = holdsProjectedSystem(p);
  if (const hostref::SystemInfo* system = systemFound(conversion)) {
    out += systemText(*system) + " \xE2\x80\x94 as written\n";
  } else if (const Answer answer = answerOf(conversion); answer.rewritten && answer.system) {
    out += systemText(*answer.system) + " \xE2\x80\x94 " + afterRewriting(conversion) +
           "; as written, without a code\n";
  } else {
    out += "converted as written" + withoutCode(conversion) + "\n";
  }
  out += "  catalogue code  " + codeSummary(p.getTavrixCode(), projected);
  if (conversion.data) out += dataSummary(*conversion.data);
  out += identificationSummary(conversion.identification);
  if (conversion.rewrite) out += rewriteSummary(conversion);
  for (const std::string& warning : conversion.identification.warnings)
    out += "  warning         " + shownName(warning) + "\n";
  if (projected) out += "  PROJCS          " + quoted(p.getProjectionName()) + "\n";
  const PrjBase& catalogue = PrjBase::getInstance();
  out += "  GEOGCS          " + quoted(g.getGeoCoorSysName()) + " " +
         origin(g.getCoorSysType(), catalogue.getGeoCoorSysByCode(g.getCoorSysType()) != nullptr) +
         "\n";
  out += "  datum           " + datumSummary(g) + "\n";
  out += "  spheroid        " + quoted(g.getSpheroidName()) + " " +
         origin(g.getSpheroidType(), catalogue.getSpheroidByCode(g.getSpheroidType()) != nullptr) +
         ", a = " + numberText(g.getEquatorialRadius()) +
         " m, 1/f = " + numberText(g.getReverseFlattening()) + "\n";
  out += "  prime meridian  " + quoted(g.getPrimeMeridianName()) + " " +
         numberText(g.getPrimeMeridian()) + "\n";
  out += "  angular unit    " + quoted(g.getUnitAngleName()) + " " + numberText(g.getUnitAngle()) +
         " rad\n";
  if (projected) out += projectedSummary(conversion);
  for (const std::string& note : conversion.report.notes)
    out += "  note            " + shownName(note) + "\n";
  return out;
}

}  // namespace prjimport
