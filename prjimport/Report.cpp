/*
 * Renders one Conversion as a JSON object or as indented text. Both ways read the same conversion
 * and share helpers for parameter names, failure reasons and the catalogue lookup, so they agree
 * on what was found. The JSON side passes one JsonWriter down through functions that each write
 * exactly one value, after their caller has written its key. The text side joins strings whose
 * labels are padded to one column. The summary stops early for a file that did not convert, while
 * the JSON goes on and writes the geographic and projected objects all the same.
 */
#include "Report.h"

#include <algorithm>

#include "ArcPrjConvertor.h"
#include "JsonWriter.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "hostref/NumberText.h"

namespace prjimport {
namespace {

// Each byte as the code point of the same value, so any name gives valid UTF-8.
std::string latin1ToUtf8(std::string_view text) {
  // Plain ASCII is the same in both encodings, so it is copied without conversion.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(text);
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // A byte from 0x80 up becomes two: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

using hostref::numberText;

std::string quoted(const CString& text) { return "\"" + std::string(text.View()) + "\""; }

// The name the projection type's catalogue record gives parameter index, or null when the
// record (or the type's record) has none.
const CString* parameterName(const tagPrjTypeTable* record, std::size_t index) {
  // The null test must come first, since the count is read from the record. The pointer returned
  // leads into the record and is not the caller's to free.
  if (record == nullptr || index >= static_cast<std::size_t>(record->parameterCount))
    return nullptr;
  return &record->parameterName[index];
}

// Writes one complete object as the value of a key the caller has already written. Names go
// through latin1ToUtf8; codes and measures go to the writer as numbers.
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
  // The record may be null for a type the table does not know; parameterName then answers null for
  // each index, and the values are still written.
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(p.getProjectionType());
  const std::vector<double>& values = p.getParameters();
  json.beginArray();
  // Runs over the values, not over the record's names, so a value beyond the named ones still
  // appears, with a null name.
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
  // The chain above ends on the key "parameters", and this call supplies its array. Nothing may be
  // written in between, or the array would no longer belong to that key.
  writeParameters(json, p);
  json.key("tavrix_code").value(p.getTavrixCode()).endObject();
}

// The converter's reason, with where to look further when the projection is unknown.
std::string reasonOf(const PrjReadFailure& failure) {
  // The hint is added for this kind alone, because the listing it names answers just that failure.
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
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(p.getProjectionType());
  const std::vector<double>& values = p.getParameters();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CString* name = parameterName(record, i);
    // The first value shares its row with the heading, and later ones are indented by the same
    // width. A value without a name is shown by its position counted from 1, so index 2 becomes
    // "#3".
    out += (i == 0 ? "  parameters      " : "                  ") +
           (name != nullptr ? std::string(name->View()) : "#" + std::to_string(i + 1)) + " = " +
           numberText(values[i]) + "\n";
  }
  return out;
}

// What the catalogue says of the system found, or null.
const hostref::SystemInfo* infoOf(int32_t code, bool projected) {
  // An undefined code never reaches the catalogue. A null result therefore means either no code or
  // a code without a record, and codeSummary tells the two apart itself.
  if (code == TavrixCode::Undefined) return nullptr;
  return hostref::systemInfo(PrjBase::getInstance().GetContents(), code, projected);
}

// The code line of a summary: the authority, code and name of the system found, and its
// area of use.
std::string codeSummary(int32_t code, bool projected) {
  // Three outcomes: no code gives the fixed text, a code without a catalogue record gives the bare
  // number, and a code with one gives authority, name and area. Each ends its own line, so the
  // caller adds no line end.
  if (code == TavrixCode::Undefined) return "-1 (no catalogue system matches)\n";
  const hostref::SystemInfo* info = infoOf(code, projected);
  if (info == nullptr) return std::to_string(code) + "\n";
  // The catalogue's texts are Latin-1, as the files' are; the summary writes them in UTF-8.
  std::string out = hostref::codeText(info->authority, info->authorityCode) + "  " +
                    latin1ToUtf8(info->name) + (info->deprecated ? " (deprecated)" : "") + "\n";
  if (info->area) {
    const hostref::Area& a = *info->area;
    // Prints the bounds in pairs, south to north and then west to east, unlike the order of the
    // JSON members (south, west, north, east).
    out += "  area of use     " + latin1ToUtf8(a.name) + " (" + numberText(a.south) + " to " +
           numberText(a.north) + " N, " + numberText(a.west) + " to " + numberText(a.east) +
           " E)\n";
  }
  return out;
}

// The "crs" member: the system found, or null.
void writeCrs(JsonWriter& json, const Conversion& conversion) {
  const bool projected = holdsProjectedSystem(conversion.projected);
  const int32_t code = conversion.projected.getTavrixCode();
  // A conversion that failed is not looked up, whatever code its projected part holds, so "crs" is
  // null for it.
  const hostref::SystemInfo* info = conversion.ok ? infoOf(code, projected) : nullptr;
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
  // "area" is present in every system object, as null when the catalogue gives none, whereas
  // "replaced_by" is left out when there is no replacement.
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

// Why no code was found and which systems came nearest, or which share the definition.
std::string identificationSummary(const hostref::Identification& identification) {
  // Returns an empty string when there is neither a reason nor a candidate, so the summary gains
  // no blank line.
  std::string out;
  if (!identification.whyNoCode.empty())
    out += "  why no code     " + identification.whyNoCode + "\n";
  // The same candidate list has two meanings. With a reason for having no code, the candidates are
  // the nearest systems; without one, they are systems that share the definition.
  const char* heading =
      identification.whyNoCode.empty() ? "  same definition " : "  nearest         ";
  for (const hostref::Candidate& c : identification.candidates) {
    out += heading + hostref::codeText(c.authority, c.code) + " \"" + latin1ToUtf8(c.name) + "\" " +
           hostref::describeDifferences(c) + "\n";
    // Blank text of the same 18 characters as both headings, so further candidates line up under
    // the first.
    heading = "                  ";
  }
  return out;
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
    // A candidate with no differences still gets "differs", as an empty array.
    for (const hostref::Difference& d : c.differs) json.value(latin1ToUtf8(d.field));
    json.endArray().endObject();
  }
  json.endArray();
}

}  // namespace

// Members that may be missing (error, failure, notes, warnings, no_code, candidates) are written
// only when they hold something. The others, "file", "ok", "crs", "geographic" and "projected",
// are there for every file, so a reader can rely on them.
std::string jsonOf(const Conversion& conversion) {
  JsonWriter json;
  json.beginObject()
      .key("file")
      .value(latin1ToUtf8(conversion.file))
      .key("ok")
      .value(conversion.ok);
  if (conversion.error) json.key("error").value(latin1ToUtf8(*conversion.error));
  // An error takes the place of a failure: when both are set, only "error" is written. summaryOf
  // gives them the same precedence.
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
  // Written for failed files too, with whatever the two objects then hold; a reader has to look at
  // "ok" before using them.
  json.key("geographic");
  writeGeographic(json, conversion.geographic);
  json.key("projected");
  writeProjected(json, conversion.projected);
  json.endObject();
  return json.text();
}

// Returns one line for a file that had an error or did not convert, and the full block otherwise.
// The error is tested first, then ok, and only then the details of the system.
std::string summaryOf(const Conversion& conversion) {
  const GeoCoorSys& g = conversion.geographic;
  const PrjCoorSys& p = conversion.projected;
  std::string out = conversion.file + ": ";
  if (conversion.error) return out + "error: " + *conversion.error + "\n";
  if (!conversion.ok) {
    const auto& failure = conversion.report.failure;
    if (!failure) return out + "not converted\n";
    // Starts again from the file name instead of using out, which already ends in ": ". The result
    // has the form compilers use, such as "a.prj:1:15: not converted: ...", which many editors can
    // jump to.
    return conversion.file + ":" + std::to_string(failure->line) + ":" +
           std::to_string(failure->column) + ": not converted: " + reasonOf(*failure) + "\n";
  }

  // Decides three things together: which kind of system the code is looked up as, whether the
  // PROJCS line appears, and whether the projection part follows.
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
