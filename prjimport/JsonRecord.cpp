/*
 * Writes a Conversion as a JSON object straight into the caller's text, through a single
 * JsonWriter that appendJson creates and hands by reference to the helpers. Control goes from
 * appendJson down the members in a fixed order. Most helpers write exactly one value for a key
 * their caller has just written, while writeIdentification adds whole members to the object
 * already open. The writer carries the state between them, namely the pending key and whether a
 * comma is due, so keys and values must strictly alternate inside an object. The second reading
 * held in a Conversion goes through writeCrs and writeIdentification again, nested under
 * "rewrite".
 */
#include "JsonRecord.h"

#include "Answer.h"
#include "ArcPrjConvertor.h"
#include "DataReport.h"
#include "JsonWriter.h"
#include "ReportParts.h"
#include "SystemJson.h"
#include "UnheldReading.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace prjimport {
namespace {

// Names go through latin1 since they are bytes of no checked encoding; value would copy bytes
// above 0x7F as they are and could break the UTF-8 of the line.
void writeGeographic(JsonWriter& json, const GeoCoorSys& g) {
  json.beginObject()
      .key("name")
      .latin1(g.getGeoCoorSysName().View())
      .key("coor_sys_type")
      .value(g.getCoorSysType())
      .key("datum_name")
      .latin1(g.getDatumName().View())
      .key("spheroid_name")
      .latin1(g.getSpheroidName().View())
      .key("spheroid_type")
      .value(g.getSpheroidType())
      .key("equatorial_radius")
      .value(g.getEquatorialRadius())
      .key("reverse_flattening")
      .value(g.getReverseFlattening())
      .key("prime_meridian_name")
      .latin1(g.getPrimeMeridianName().View())
      .key("prime_meridian")
      .value(g.getPrimeMeridian())
      .key("unit_angle_name")
      .latin1(g.getUnitAngleName().View())
      .key("unit_angle")
      .value(g.getUnitAngle())
      .endObject();
}

// Each parameter with the name its projection type's record gives it (null without one).
void writeParameters(JsonWriter& json, const PrjCoorSys& p) {
  // The record is looked up once for the whole list. It only supplies names: the length of the
  // array follows the values, so a type without a record still has all its numbers written.
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(p.getProjectionType());
  const std::vector<double>& values = p.getParameters();
  json.beginArray();
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Values 30 and 45.5 without a record give
    // [{"name":null,"value":30.0},{"name":null,"value":45.5}]. The name is written even when
    // unknown, so a reader can rely on both members and on the position.
    json.beginObject().key("name");
    if (const CString* name = parameterName(record, i)) {
      json.latin1(name->View());
    } else {
      json.null();
    }
    json.key("value").value(values[i]).endObject();
  }
  json.endArray();
}

// "name" is the text the system itself carries, whereas "projection_name" is derived from the
// projection type's code, so the two can differ.
void writeProjected(JsonWriter& json, const PrjCoorSys& p) {
  json.beginObject()
      .key("name")
      .latin1(p.getProjectionName().View())
      .key("projection_type")
      .value(p.getProjectionType())
      .key("projection_name")
      .latin1(ArcPrjConvertor::GetNameCode(p.getProjectionType()).View())
      .key("unit_name")
      .latin1(p.getUnitName().View())
      .key("unit")
      .value(p.getUnit())
      .key("parameters");
  // The key "parameters" is still pending here; the array opened by writeParameters becomes its
  // value and so gets no comma before it.
  writeParameters(json, p);
  json.key("tavrix_code").value(p.getTavrixCode()).endObject();
}

// The "crs" member: the system found, or null; a system the host cannot hold says so.
void writeCrs(JsonWriter& json, const Conversion& conversion) {
  const hostref::SystemInfo* info = systemFound(conversion);
  const bool held = info != nullptr;
  // A system found wins; the unheld one is used only in its absence. The pointer leads into
  // conversion, which must outlive its use.
  if (!held && conversion.unheld) info = &conversion.unheld->info;
  if (info == nullptr) {
    json.null();
    return;
  }
  // This leaves the object open, so the members below join the system's own until the endObject at
  // the end.
  beginSystemObject(json, *info);
  json.key("area");
  if (info->area) {
    json.beginObject()
        .key("name")
        .latin1(info->area->name)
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
  // Unlike "area", which is null when unknown, this member is left out altogether when nothing
  // replaces the system.
  if (!info->replacedBy.empty()) {
    json.key("replaced_by").beginArray();
    for (const hostref::Replacement& r : info->replacedBy) {
      json.beginObject()
          .key("authority")
          .value(r.authority)
          .key("code")
          .value(r.code)
          .key("name")
          .latin1(r.name)
          .endObject();
    }
    json.endArray();
  }
  // Written only when false, so readers must take its absence to mean that the host can hold the
  // system.
  if (!held) json.key("host_can_hold").value(false);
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
        .latin1(c.name)
        .key("differs")
        .beginArray();
    // A candidate without differences still gets "differs":[], as the array is opened before the
    // loop.
    for (const hostref::Difference& d : c.differs) json.latin1(d.field);
    json.endArray().endObject();
  }
  json.endArray();
}

// The "no_code" and "candidates" members of a reading that converted, when they have
// something to say.
void writeIdentification(JsonWriter& json, const hostref::Identification& identification) {
  if (!identification.whyNoCode.empty()) json.key("no_code").latin1(identification.whyNoCode);
  if (!identification.candidates.empty()) {
    json.key("candidates");
    writeCandidates(json, identification);
  }
}

// The "answer" member: how the best answer of either reading was had, and the system it
// names (whose details stand in "crs" or "rewrite.crs").
void writeAnswer(JsonWriter& json, const Conversion& conversion) {
  const Answer answer = answerOf(conversion);
  json.beginObject().key("how").value(answerKindName(answer.kind));
  // The count is cast because a size_t matches none of the writer's number overloads exactly and
  // the call would be ambiguous.
  if (answer.rewritten && conversion.rewrite)
    json.key("changes").value(static_cast<int64_t>(conversion.rewrite->changes.size()));
  // Without a system the object holds no authority, code, name or "host_can_hold", so readers must
  // test for them.
  if (answer.system != nullptr) {
    json.key("authority")
        .value(answer.system->authority)
        .key("code")
        .value(answer.system->authorityCode)
        .key("name")
        .latin1(answer.system->name)
        .key("host_can_hold")
        .value(answer.kind != AnswerKind::HostCannotHold);
  }
  json.endObject();
}

// The "rewrite" member: the second reading of a file that did not convert as written.
void writeRewrite(JsonWriter& json, const Conversion& conversion) {
  // Dereferenced unchecked: the caller must have made sure that conversion.rewrite is set, as
  // appendJson does.
  const EsriRewrite& rewrite = *conversion.rewrite;
  json.beginObject().key("changes").beginArray();
  for (const RewriteChange& c : rewrite.changes) {
    json.beginObject()
        .key("line")
        .value(c.place.line)
        .key("column")
        .value(c.place.column)
        .key("change")
        .latin1(c.change)
        .endObject();
  }
  json.endArray();
  if (!rewrite.warnings.empty()) {
    json.key("warnings").beginArray();
    for (const std::string& warning : rewrite.warnings) json.latin1(warning);
    json.endArray();
  }
  // Null when there is no second reading, so each use below tests it; "ok" is then false and "crs"
  // null.
  const Conversion* rewritten = conversion.rewritten.get();
  json.key("ok").value(rewritten != nullptr && rewritten->ok).key("crs");
  if (rewritten != nullptr) {
    writeCrs(json, *rewritten);
  } else {
    json.null();
  }
  if (rewritten != nullptr && rewritten->ok) writeIdentification(json, rewritten->identification);
  // The claim is taken from the outer conversion, not from the rewritten one.
  if (const auto& claim = conversion.claim) {
    json.key("claim")
        .beginObject()
        .key("code")
        .latin1(claim->claimed)
        .key("agrees")
        .value(!claim->warning())
        .key("text")
        .latin1(claim->text)
        .endObject();
  }
  json.key("failure");
  // A rewrite that could not be written comes before any failure of its reading. The member is
  // present in every case, null when neither applies, and each branch must write exactly one value
  // for the pending key.
  if (rewrite.notWritten) {
    json.beginObject()
        .key("line")
        .value(rewrite.notWrittenPlace.line)
        .key("column")
        .value(rewrite.notWrittenPlace.column)
        .key("reason")
        .latin1(*rewrite.notWritten)
        .endObject();
  } else if (rewritten != nullptr && rewritten->report.failure) {
    const PrjReadFailure& failure = *rewritten->report.failure;
    json.beginObject()
        .key("line")
        .value(failure.line)
        .key("column")
        .value(failure.column)
        .key("reason")
        .latin1(reasonOf(failure))
        .endObject();
  } else {
    json.null();
  }
  json.key("text");
  // With notWritten set the text is given as null, so that it is not taken for a finished rewrite.
  if (rewrite.notWritten) {
    json.null();
  } else {
    json.latin1(rewrite.text);
  }
  json.endObject();
}

}  // namespace

void appendJson(std::string& out, const Conversion& conversion) {
  JsonWriter json(out);
  // A path is bytes: one that is not UTF-8 is given whole in hexadecimal beside a readable
  // form.
  const bool utf8Path = isUtf8(conversion.file);
  json.beginObject().key("file");
  if (utf8Path) {
    json.value(conversion.file);
  } else {
    json.value(utf8Replaced(conversion.file));
  }
  if (!utf8Path) json.key("file_hex").value(hexOf(conversion.file));
  json.key("ok").value(conversion.ok);
  if (conversion.error) json.key("error").value(utf8Replaced(*conversion.error));
  // An error suppresses the failure, so a record has at most one of the two at this level.
  if (const auto& failure = conversion.report.failure; failure && !conversion.error) {
    json.key("failure")
        .beginObject()
        .key("line")
        .value(failure->line)
        .key("column")
        .value(failure->column)
        .key("reason")
        .latin1(headlineReasonOf(conversion, *failure))
        .endObject();
  }
  if (!conversion.report.notes.empty()) {
    json.key("notes").beginArray();
    for (const std::string& note : conversion.report.notes) json.latin1(note);
    json.endArray();
  }
  json.key("crs");
  writeCrs(json, conversion);
  // A null pointer covers both no data and data without a warning, which is why the text is
  // reached by a double dereference below.
  const std::optional<std::string>* dataWarning =
      conversion.data && conversion.data->warning ? &conversion.data->warning : nullptr;
  // Both sources share one array, the data's warning last: two from the identification and one
  // from the data give three entries. With none the member is left out.
  if (!conversion.identification.warnings.empty() || dataWarning != nullptr) {
    json.key("warnings").beginArray();
    for (const std::string& warning : conversion.identification.warnings) json.latin1(warning);
    if (dataWarning != nullptr) json.latin1(**dataWarning);
    json.endArray();
  }
  writeIdentification(json, conversion.identification);
  if (conversion.data) {
    json.key("data");
    writeDataJson(json, *conversion.data);
  }
  // These two are written whether or not the conversion succeeded, so readers should look at "ok"
  // before using the numbers.
  json.key("geographic");
  writeGeographic(json, conversion.geographic);
  json.key("projected");
  writeProjected(json, conversion.projected);
  if (conversion.rewrite) {
    json.key("rewrite");
    writeRewrite(json, conversion);
  }
  json.key("answer");
  writeAnswer(json, conversion);
  json.endObject();
}

std::string jsonOf(const Conversion& conversion) {
  std::string out;
  out.reserve(2048);  // room for a typical record
  // The writer lives inside appendJson, so on return its destructor has already cut out back to
  // the bytes written.
  appendJson(out, conversion);
  return out;
}

}  // namespace prjimport
