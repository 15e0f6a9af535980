#include "Report.h"

#include <nlohmann/json.hpp>

#include "ArcPrjConvertor.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "hostref/NumberText.h"

namespace prjimport {
namespace {

// Each byte as the code point of the same value, so any name gives valid UTF-8.
std::string latin1ToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

using hostref::numberText;

std::string quoted(const CString& text) { return "\"" + std::string(text.View()) + "\""; }

// The parameter names of the projection type's catalogue record, where it has one.
std::string parameterName(int32_t projectionType, std::size_t index) {
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(projectionType);
  if (record == nullptr || index >= static_cast<std::size_t>(record->parameterCount))
    return "#" + std::to_string(index + 1);
  return std::string(record->parameterName[index].View());
}

nlohmann::ordered_json geographicJson(const GeoCoorSys& g) {
  return {{"name", latin1ToUtf8(g.getGeoCoorSysName().View())},
          {"coor_sys_type", g.getCoorSysType()},
          {"datum_name", latin1ToUtf8(g.getDatumName().View())},
          {"spheroid_name", latin1ToUtf8(g.getSpheroidName().View())},
          {"spheroid_type", g.getSpheroidType()},
          {"equatorial_radius", g.getEquatorialRadius()},
          {"reverse_flattening", g.getReverseFlattening()},
          {"prime_meridian_name", latin1ToUtf8(g.getPrimeMeridianName().View())},
          {"prime_meridian", g.getPrimeMeridian()},
          {"unit_angle_name", latin1ToUtf8(g.getUnitAngleName().View())},
          {"unit_angle", g.getUnitAngle()}};
}

// Each parameter with the name its projection type's record gives it (null without one).
nlohmann::ordered_json parametersJson(const PrjCoorSys& p) {
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(p.getProjectionType());
  nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
  const std::vector<double>& values = p.getParameters();
  for (std::size_t i = 0; i < values.size(); ++i) {
    nlohmann::ordered_json name = nullptr;
    if (record != nullptr && i < static_cast<std::size_t>(record->parameterCount))
      name = latin1ToUtf8(record->parameterName[i].View());
    parameters.push_back({{"name", name}, {"value", values[i]}});
  }
  return parameters;
}

nlohmann::ordered_json projectedJson(const PrjCoorSys& p) {
  return {
      {"name", latin1ToUtf8(p.getProjectionName().View())},
      {"projection_type", p.getProjectionType()},
      {"projection_name", latin1ToUtf8(ArcPrjConvertor::GetNameCode(p.getProjectionType()).View())},
      {"unit_name", latin1ToUtf8(p.getUnitName().View())},
      {"unit", p.getUnit()},
      {"parameters", parametersJson(p)},
      {"tavrix_code", p.getTavrixCode()}};
}

// The converter's reason, with where to look further when the projection is unknown.
std::string reasonOf(const PrjReadFailure& failure) {
  if (failure.kind == PrjReadFailure::Kind::UnknownProjection)
    return failure.reason + " (prjimport --projections lists them)";
  return failure.reason;
}

// The projected part of a summary.
std::string projectedSummary(const PrjCoorSys& p) {
  std::string out = "  projection      " +
                    std::string(ArcPrjConvertor::GetNameCode(p.getProjectionType()).View()) +
                    ", type " + std::to_string(p.getProjectionType()) + "\n";
  out += "  linear unit     " + quoted(p.getUnitName()) + " " + numberText(p.getUnit()) + " m\n";
  const std::vector<double>& values = p.getParameters();
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i == 0 ? "  parameters      " : "                  ") +
           parameterName(p.getProjectionType(), i) + " = " + numberText(values[i]) + "\n";
  }
  return out;
}

// What the catalogue says of the system found, or null.
const hostref::SystemInfo* infoOf(int32_t code, bool projected) {
  if (code == TavrixCode::Undefined) return nullptr;
  return hostref::systemInfo(PrjBase::getInstance().GetContents(), code, projected);
}

// The code line of a summary: the authority, code and name of the system found, and its
// area of use.
std::string codeSummary(int32_t code, bool projected) {
  if (code == TavrixCode::Undefined) return "-1 (no catalogue system matches)\n";
  const hostref::SystemInfo* info = infoOf(code, projected);
  if (info == nullptr) return std::to_string(code) + "\n";
  // The catalogue's texts are Latin-1, as the files' are; the summary writes them in UTF-8.
  std::string out = info->authority + ":" + std::to_string(code) + "  " + latin1ToUtf8(info->name) +
                    (info->deprecated ? " (deprecated)" : "") + "\n";
  if (info->area) {
    const hostref::Area& a = *info->area;
    out += "  area of use     " + latin1ToUtf8(a.name) + " (" + numberText(a.south) + " to " +
           numberText(a.north) + " N, " + numberText(a.west) + " to " + numberText(a.east) +
           " E)\n";
  }
  return out;
}

// The "crs" member: the system found, or null.
nlohmann::ordered_json crsJson(const Conversion& conversion) {
  const bool projected = holdsProjectedSystem(conversion.projected);
  const int32_t code = conversion.projected.getTavrixCode();
  const hostref::SystemInfo* info = conversion.ok ? infoOf(code, projected) : nullptr;
  if (info == nullptr) return nullptr;
  nlohmann::ordered_json area = nullptr;
  if (info->area)
    area = {{"name", latin1ToUtf8(info->area->name)},
            {"south", info->area->south},
            {"west", info->area->west},
            {"north", info->area->north},
            {"east", info->area->east}};
  return {{"authority", info->authority},
          {"code", code},
          {"name", latin1ToUtf8(info->name)},
          {"deprecated", info->deprecated},
          {"area", area}};
}

// Why no code was found and which systems came nearest, or which share the definition.
std::string identificationSummary(const hostref::Identification& identification) {
  std::string out;
  if (!identification.whyNoCode.empty())
    out += "  why no code     " + identification.whyNoCode + "\n";
  const char* heading =
      identification.whyNoCode.empty() ? "  same definition " : "  nearest         ";
  for (const hostref::Candidate& c : identification.candidates) {
    out += heading + c.authority + ":" + std::to_string(c.code) + " \"" + latin1ToUtf8(c.name) +
           "\" " + hostref::describeDifferences(c) + "\n";
    heading = "                  ";
  }
  return out;
}

nlohmann::ordered_json candidatesJson(const hostref::Identification& identification) {
  nlohmann::ordered_json candidates = nlohmann::ordered_json::array();
  for (const hostref::Candidate& c : identification.candidates) {
    nlohmann::ordered_json differs = nlohmann::ordered_json::array();
    for (const hostref::Difference& d : c.differs) differs.push_back(latin1ToUtf8(d.field));
    candidates.push_back({{"authority", c.authority},
                          {"code", c.code},
                          {"name", latin1ToUtf8(c.name)},
                          {"differs", differs}});
  }
  return candidates;
}

}  // namespace

std::string jsonOf(const Conversion& conversion) {
  nlohmann::ordered_json record = {{"file", latin1ToUtf8(conversion.file)}, {"ok", conversion.ok}};
  if (conversion.error) record["error"] = latin1ToUtf8(*conversion.error);
  if (const auto& failure = conversion.report.failure; failure && !conversion.error) {
    record["failure"] = {{"line", failure->line},
                         {"column", failure->column},
                         {"reason", latin1ToUtf8(reasonOf(*failure))}};
  }
  if (!conversion.report.notes.empty()) {
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    for (const std::string& note : conversion.report.notes) notes.push_back(latin1ToUtf8(note));
    record["notes"] = notes;
  }
  record["crs"] = crsJson(conversion);
  if (!conversion.identification.whyNoCode.empty())
    record["no_code"] = latin1ToUtf8(conversion.identification.whyNoCode);
  if (!conversion.identification.candidates.empty())
    record["candidates"] = candidatesJson(conversion.identification);
  record["geographic"] = geographicJson(conversion.geographic);
  record["projected"] = projectedJson(conversion.projected);
  return record.dump();
}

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
