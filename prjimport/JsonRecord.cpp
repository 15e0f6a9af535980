#include "JsonRecord.h"

#include "ArcPrjConvertor.h"
#include "JsonWriter.h"
#include "ReportParts.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace prjimport {
namespace {

void writeGeographic(JsonWriter& json, const GeoCoorSys& g) {
  json.beginObject()
      .key("name")
      .value(latin1ToUtf8(g.getGeoCoorSysName().View()))
      .key("coor_sys_type")
      .value(g.getCoorSysType())
      .key("datum_name")
      .value(latin1ToUtf8(g.getDatumName().View()))
      .key("spheroid_name")
      .value(latin1ToUtf8(g.getSpheroidName().View()))
      .key("spheroid_type")
      .value(g.getSpheroidType())
      .key("equatorial_radius")
      .value(g.getEquatorialRadius())
      .key("reverse_flattening")
      .value(g.getReverseFlattening())
      .key("prime_meridian_name")
      .value(latin1ToUtf8(g.getPrimeMeridianName().View()))
      .key("prime_meridian")
      .value(g.getPrimeMeridian())
      .key("unit_angle_name")
      .value(latin1ToUtf8(g.getUnitAngleName().View()))
      .key("unit_angle")
      .value(g.getUnitAngle())
      .endObject();
}

// Each parameter with the name its projection type's record gives it (null without one).
void writeParameters(JsonWriter& json, const PrjCoorSys& p) {
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(p.getProjectionType());
  const std::vector<double>& values = p.getParameters();
  json.beginArray();
  for (std::size_t i = 0; i < values.size(); ++i) {
    json.beginObject().key("name");
    if (const CString* name = parameterName(record, i)) {
      json.value(latin1ToUtf8(name->View()));
    } else {
      json.null();
    }
    json.key("value").value(values[i]).endObject();
  }
  json.endArray();
}

void writeProjected(JsonWriter& json, const PrjCoorSys& p) {
  json.beginObject()
      .key("name")
      .value(latin1ToUtf8(p.getProjectionName().View()))
      .key("projection_type")
      .value(p.getProjectionType())
      .key("projection_name")
      .value(latin1ToUtf8(ArcPrjConvertor::GetNameCode(p.getProjectionType()).View()))
      .key("unit_name")
      .value(latin1ToUtf8(p.getUnitName().View()))
      .key("unit")
      .value(p.getUnit())
      .key("parameters");
  writeParameters(json, p);
  json.key("tavrix_code").value(p.getTavrixCode()).endObject();
}

// The "crs" member: the system found, or null.
void writeCrs(JsonWriter& json, const Conversion& conversion) {
  const hostref::SystemInfo* info = systemFound(conversion);
  if (info == nullptr) {
    json.null();
    return;
  }
  json.beginObject()
      .key("authority")
      .value(info->authority)
      .key("code")
      .value(info->authorityCode)
      .key("name")
      .value(latin1ToUtf8(info->name))
      .key("deprecated")
      .value(info->deprecated)
      .key("area");
  if (info->area) {
    json.beginObject()
        .key("name")
        .value(latin1ToUtf8(info->area->name))
        .key("south")
        .value(info->area->south)
        .key("west")
        .value(info->area->west)
        .key("north")
        .value(info->area->north)
        .key("east")
        .value(info->area->east)
        .endObject();
  } else {
    json.null();
  }
  if (!info->replacedBy.empty()) {
    json.key("replaced_by").beginArray();
    for (const hostref::Replacement& r : info->replacedBy) {
      json.beginObject()
          .key("authority")
          .value(r.authority)
          .key("code")
          .value(r.code)
          .key("name")
          .value(latin1ToUtf8(r.name))
          .endObject();
    }
    json.endArray();
  }
  json.endObject();
}

void writeCandidates(JsonWriter& json, const hostref::Identification& identification) {
  json.beginArray();
  for (const hostref::Candidate& c : identification.candidates) {
    json.beginObject()
        .key("authority")
        .value(c.authority)
        .key("code")
        .value(c.code)
        .key("name")
        .value(latin1ToUtf8(c.name))
        .key("differs")
        .beginArray();
    for (const hostref::Difference& d : c.differs) json.value(latin1ToUtf8(d.field));
    json.endArray().endObject();
  }
  json.endArray();
}

}  // namespace

std::string jsonOf(const Conversion& conversion) {
  JsonWriter json;
  // A path is bytes: one that is not UTF-8 is given whole in hexadecimal beside a readable
  // form.
  const bool utf8Path = isUtf8(conversion.file);
  json.beginObject().key("file").value(utf8Path ? conversion.file : utf8Replaced(conversion.file));
  if (!utf8Path) json.key("file_hex").value(hexOf(conversion.file));
  json.key("ok").value(conversion.ok);
  if (conversion.error) json.key("error").value(utf8Replaced(*conversion.error));
  if (const auto& failure = conversion.report.failure; failure && !conversion.error) {
    json.key("failure")
        .beginObject()
        .key("line")
        .value(failure->line)
        .key("column")
        .value(failure->column)
        .key("reason")
        .value(latin1ToUtf8(reasonOf(*failure)))
        .endObject();
  }
  if (!conversion.report.notes.empty()) {
    json.key("notes").beginArray();
    for (const std::string& note : conversion.report.notes) json.value(latin1ToUtf8(note));
    json.endArray();
  }
  json.key("crs");
  writeCrs(json, conversion);
  if (!conversion.identification.warnings.empty()) {
    json.key("warnings").beginArray();
    for (const std::string& warning : conversion.identification.warnings)
      json.value(latin1ToUtf8(warning));
    json.endArray();
  }
  if (!conversion.identification.whyNoCode.empty())
    json.key("no_code").value(latin1ToUtf8(conversion.identification.whyNoCode));
  if (!conversion.identification.candidates.empty()) {
    json.key("candidates");
    writeCandidates(json, conversion.identification);
  }
  json.key("geographic");
  writeGeographic(json, conversion.geographic);
  json.key("projected");
  writeProjected(json, conversion.projected);
  json.endObject();
  return json.text();
}

}  // namespace prjimport
