/*
 * Turns a finished DataCheck into output: a JSON object for records, indented lines for the text
 * summary, and a yes, no or empty cell. The JSON and the summary both list the extent candidates,
 * and both look each one up in the catalogue through candidateInfo, so a candidate it finds no
 * record for is left out of either list. Nothing here changes the check or judges the data.
 */
#include "DataReport.h"

#include "ReportParts.h"
#include "SystemJson.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "hostref/UnheldSystems.h"
#include "prjcommon/NumberText.h"

namespace prjimport {
namespace {

using prjcommon::numberText;

std::string boxText(const Box& b) {
  return "x " + numberText(b.xmin) + " to " + numberText(b.xmax) + ", y " + numberText(b.ymin) +
         " to " + numberText(b.ymax);
}

std::string verdictText(const DataCheck& data) {
  // fits has three states: empty means no verdict, so it is tested before it is read, and the
  // note, when there is one, stands in for the verdict.
  if (!data.fits) return data.note ? shownName(*data.note) : std::string("no verdict");
  return *data.fits ? "within the area of use" : "outside the area of use";
}

// What a candidate says of its system: the catalogue's record, or the system the host
// cannot hold; null when the catalogue has neither.
std::optional<hostref::SystemInfo> candidateInfo(const ExtentCandidate& c) {
  // The code of an unheld candidate is an index into the image's unheld rows, not a catalogue
  // code, so the two kinds need separate lookups.
  if (!c.unheld) {
    const hostref::SystemInfo* info = infoOf(c.code, c.projected);
    return info != nullptr ? std::optional<hostref::SystemInfo>(*info) : std::nullopt;
  }
  const hostref::CatalogueContents& contents = PrjBase::getInstance().GetContents();
  const hostref::image::Unheld& u = contents.image.unheld[static_cast<std::size_t>(c.code)];
  const auto system = hostref::unheldOfAuthority(contents, u.esri, u.authorityCode);
  // Returned as a copy, since system is local and a pointer into it would dangle.
  return system ? std::optional<hostref::SystemInfo>(system->info) : std::nullopt;
}

}  // namespace

// The keys bbox and fits are written even when empty, as null; note, first, held and candidates
// appear only when the check has them.
void writeDataJson(JsonWriter& json, const DataCheck& data) {
  json.beginObject().key("file").value(utf8Replaced(data.file));
  json.key("shape_type").value(data.header.shapeType).key("bbox");
  if (const auto& b = data.header.box) {
    json.beginArray().value(b->xmin).value(b->ymin).value(b->xmax).value(b->ymax).endArray();
  } else {
    json.null();
  }
  json.key("fits");
  // Tests whether there is a verdict, not whether it is true: data that misses the area gives
  // false, no verdict gives null.
  if (data.fits) {
    json.value(*data.fits);
  } else {
    json.null();
  }
  if (data.note) json.key("note").latin1(*data.note);
  if (data.firstBecause) json.key("first").latin1(*data.firstBecause);
  if (const auto& candidates = data.candidates) {
    json.key("held").value(static_cast<int64_t>(candidates->held)).key("candidates").beginArray();
    for (const ExtentCandidate& c : candidates->best) {
      const std::optional<hostref::SystemInfo> info = candidateInfo(c);
      if (!info) continue;
      // The object stays open after this call, so that area and unheld join the system's own keys
      // before endObject.
      beginSystemObject(json, *info);
      json.key("area");
      if (info->area) {
        json.latin1(info->area->name);
      } else {
        json.null();
      }
      if (c.unheld) json.key("unheld").value(true);
      json.endObject();
    }
    json.endArray();
  }
  json.endObject();
}

std::string dataSummary(const DataCheck& data) {
  std::string out = "  data            " + shownText(data.file);
  if (data.header.box) out += ", " + boxText(*data.header.box);
  out += ": " + verdictText(data) + "\n";
  if (data.warning) out += "  warning         " + shownName(*data.warning) + "\n";
  if (data.firstBecause) out += "  listed first    " + shownName(*data.firstBecause) + "\n";
  if (const auto& candidates = data.candidates) {
    // With 5 listed out of 40 that hold the data, this reads "5 of 40".
    out += "  candidates by extent (" + std::to_string(candidates->best.size()) + " of " +
           std::to_string(candidates->held) + " whose area of use holds the data, best first)\n";
    for (const ExtentCandidate& c : candidates->best) {
      const std::optional<hostref::SystemInfo> info = candidateInfo(c);
      if (!info) continue;
      out += "                  " + hostref::codeText(info->authority, info->authorityCode) + "  " +
             shownName(info->name) + (info->deprecated ? " (deprecated)" : "") +
             (c.unheld ? " (the host cannot hold it)" : "");
      if (info->area) out += " (" + shownName(info->area->name) + ")";
      out += "\n";
    }
  }
  return out;
}

std::string shapefileSummary(const Conversion& conversion) {
  std::string out = shownText(conversion.file) + ": no .prj\n";
  if (conversion.data) out += dataSummary(*conversion.data);
  return out;
}

// Empty when there was no check or it reached no verdict, so that "no" means only data that misses
// the area.
std::string dataFitsText(const Conversion& conversion) {
  if (!conversion.data || !conversion.data->fits) return std::string();
  return *conversion.data->fits ? "yes" : "no";
}

}  // namespace prjimport
