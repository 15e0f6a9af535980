#include "Report.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "ArcPrjConvertor.h"
#include "host/PrjBase.h"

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

// Shortest text that reads back as the same double; plain decimals where they stay short.
std::string numberText(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15);
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 plain ? std::chars_format::fixed : std::chars_format::general)
                       .ptr;
  return std::string(buffer, end);
}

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

}  // namespace

std::string jsonOf(const Conversion& conversion) {
  nlohmann::ordered_json record = {{"file", latin1ToUtf8(conversion.file)}, {"ok", conversion.ok}};
  if (conversion.error) record["error"] = latin1ToUtf8(*conversion.error);
  record["geographic"] = geographicJson(conversion.geographic);
  record["projected"] = projectedJson(conversion.projected);
  return record.dump();
}

std::string summaryOf(const Conversion& conversion) {
  const GeoCoorSys& g = conversion.geographic;
  const PrjCoorSys& p = conversion.projected;
  std::string out = conversion.file + ": ";
  if (conversion.error) return out + "error: " + *conversion.error + "\n";
  if (!conversion.ok) return out + "not converted\n";

  const bool projected =
      !p.getProjectionName().IsEmpty() || p.getProjectionType() != TavrixCode::Undefined;
  out += "converted\n";
  out += "  catalogue code  " + std::to_string(p.getTavrixCode()) +
         (p.getTavrixCode() == TavrixCode::Undefined ? " (no catalogue system matches)" : "") +
         "\n";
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
  if (!projected) return out;
  out += "  projection      " +
         std::string(ArcPrjConvertor::GetNameCode(p.getProjectionType()).View()) + ", type " +
         std::to_string(p.getProjectionType()) + "\n";
  out += "  linear unit     " + quoted(p.getUnitName()) + " " + numberText(p.getUnit()) + " m\n";
  const std::vector<double>& values = p.getParameters();
  for (std::size_t i = 0; i < values.size(); ++i) {
    out += (i == 0 ? "  parameters      " : "                  ") +
           parameterName(p.getProjectionType(), i) + " = " + numberText(values[i]) + "\n";
  }
  return out;
}

}  // namespace prjimport
