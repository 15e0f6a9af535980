// libFuzzer target: any bytes, as the text of a file, through the conversion prjimport runs
// (the reporting LoadArcPrj, then the identification and the second reading) and every
// record it writes of it: the JSON line, the summary, the TSV and CSV rows. The file's name
// is one of a few that a report must carry safely (formula characters, separators, quotes,
// control characters, bytes that are not UTF-8), taken in turn by the input's length.
//
// What a user relies on is checked: a false result says why and where (a reason, at a place
// of the file); the JSON is one line that a strict reader takes, with the values of the
// conversion (numbers exact); the summary and the rows are valid UTF-8 with no control
// character where they escape them; a row is one record of the header's width, and its file
// field reads back as the file's name; no CSV field begins as a spreadsheet formula.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Conversion.h"
#include "JsonRecord.h"
#include "ReportParts.h"
#include "Summary.h"
#include "TableRow.h"
#include "support/Lines.h"
#include "support/Property.h"
#include "support/StrictJson.h"
#include "support/TableRows.h"
#include "support/Utf8.h"

namespace {

using fuzzsupport::require;
using Json = nlohmann::json;

constexpr std::string_view kFileNames[] = {
    "fuzz input",
    "=1+2.prj",
    "@SUM(1).prj",
    "+1.prj",
    "-2.prj",
    "a,b \"c\"\n.prj",
    "tab\there\r.prj",
    "esc\x1b[2J.prj",
    "next\xc2\x85line.prj",
    "latin\xe9\x9b.prj",
    "back\\slash\\x41.prj",
    "dir/caf\xc3\xa9.prj",
};

// A number of the record: the value itself, exactly, or null for a value that is not finite.
bool sameNumber(const Json& json, double value) {
  if (!std::isfinite(value)) return json.is_null();
  return json.is_number() && json.get<double>() == value;
}

bool sameInteger(const Json& json, long long value) {
  return json.is_number_integer() && json.get<long long>() == value;
}

void checkJson(const prjimport::Conversion& conversion, const std::string& line) {
  require(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos,
          "json-one-line", line);
  std::string error;
  const std::optional<Json> parsed = fuzzsupport::parseStrictJson(line, error);
  require(parsed.has_value(), "json-strict", error + "\n" + line);
  const Json& record = *parsed;
  require(record.is_object(), "json-object", line);
  const bool utf8Name = prjimport::isUtf8(conversion.file);
  require(record.contains("file") && record["file"].is_string() &&
              (!utf8Name || record["file"].get<std::string>() == conversion.file),
          "json-file", line);
  require(utf8Name || (record.contains("file_hex") &&
                       record["file_hex"] == prjimport::hexOf(conversion.file)),
          "json-file-hex", line);
  require(record.contains("ok") && record["ok"].is_boolean() &&
              record["ok"].get<bool>() == conversion.ok,
          "json-ok", line);
  if (conversion.report.failure && !conversion.error) {
    const Json& failure = record.value("failure", Json());
    require(failure.is_object() &&
                sameInteger(failure.value("line", Json()), conversion.report.failure->line) &&
                sameInteger(failure.value("column", Json()), conversion.report.failure->column) &&
                failure.value("reason", Json()).is_string(),
            "json-failure", line);
  }
  const Json& geographic = record.value("geographic", Json());
  const GeoCoorSys& g = conversion.geographic;
  require(
      geographic.is_object() &&
          sameNumber(geographic.value("equatorial_radius", Json()), g.getEquatorialRadius()) &&
          sameNumber(geographic.value("reverse_flattening", Json()), g.getReverseFlattening()) &&
          sameNumber(geographic.value("prime_meridian", Json()), g.getPrimeMeridian()) &&
          sameNumber(geographic.value("unit_angle", Json()), g.getUnitAngle()),
      "json-geographic-values", line);
  const Json& projected = record.value("projected", Json());
  const PrjCoorSys& p = conversion.projected;
  require(projected.is_object() && sameNumber(projected.value("unit", Json()), p.getUnit()),
          "json-projected-unit", line);
  const Json& parameters = projected.value("parameters", Json());
  bool sameParameters = parameters.is_array() && parameters.size() == p.getParameters().size();
  for (std::size_t i = 0; sameParameters && i < parameters.size(); ++i)
    sameParameters = parameters[i].is_object() &&
                     sameNumber(parameters[i].value("value", Json()), p.getParameters()[i]);
  require(sameParameters, "json-projected-parameters", line);
  const Json& crs = record.value("crs", Json::object());
  require(crs.is_null() || (crs.is_object() && crs.value("code", Json()).is_number_integer()),
          "json-crs", line);
  require(record.contains("rewrite") == conversion.rewrite.has_value(), "json-rewrite", line);
  if (conversion.rewrite) {
    const Json& rewrite = record["rewrite"];
    const prjimport::Conversion* rewritten = conversion.rewritten.get();
    require(rewrite.is_object() && rewrite.value("ok", Json()).is_boolean() &&
                rewrite["ok"].get<bool>() == (rewritten != nullptr && rewritten->ok),
            "json-rewrite-ok", line);
    const Json& changes = rewrite.value("changes", Json());
    bool sameChanges = changes.is_array() && changes.size() == conversion.rewrite->changes.size();
    for (std::size_t i = 0; sameChanges && i < changes.size(); ++i) {
      const prjimport::TextPlace& place = conversion.rewrite->changes[i].place;
      sameChanges = changes[i].is_object() &&
                    sameInteger(changes[i].value("line", Json()), place.line) &&
                    sameInteger(changes[i].value("column", Json()), place.column);
    }
    require(sameChanges, "json-rewrite-changes", line);
  }
}

void checkSummary(const std::string& summary) {
  require(!summary.empty() && summary.back() == '\n', "summary-lines", summary);
  require(fuzzsupport::isValidUtf8(summary), "summary-utf8", summary);
  require(fuzzsupport::controlFree(summary, "\n"), "summary-controls", summary);
}

// The row of format: one record of the header's width, valid UTF-8, no control character
// but those the format lets stand, and its file field the file's name.
void checkRow(const prjimport::Conversion& conversion, prjimport::TableFormat format) {
  const bool tsv = format == prjimport::TableFormat::Tsv;
  const std::string header = prjimport::tableHeader(format);
  const std::string row = prjimport::tableRow(conversion, format);
  const auto width = tsv ? fuzzsupport::tsvRecord(header) : fuzzsupport::csvRecord(header);
  const auto fields = tsv ? fuzzsupport::tsvRecord(row) : fuzzsupport::csvRecord(row);
  const char* const name = tsv ? "tsv" : "csv";
  require(width.has_value() && fields.has_value() && fields->size() == width->size(),
          std::string(name) + "-record", row);
  require(fuzzsupport::isValidUtf8(row), std::string(name) + "-utf8", row);
  // TSV writes each control character as an escape; CSV lets tabs and, in a quoted field,
  // line ends stand.
  const std::string_view record(row.data(), row.size() - 1);
  require(fuzzsupport::firstC0Control(record, tsv ? "\t" : "\t\n\r") == std::string::npos,
          std::string(name) + "-controls", row);
  require(fuzzsupport::firstC1Control(record) == std::string::npos,
          std::string(name) + "-c1-controls", row);
  std::string file = (*fields)[0];
  if (!tsv) {
    for (const std::string& field : *fields)
      require(field.empty() || field.find_first_of("=+-@", 0) != 0, "csv-formula", row);
    // A field neutralised against formulas begins with a quote the name does not have.
    const bool neutralised =
        !conversion.file.empty() &&
        std::string_view("=+-@").find(conversion.file[0]) != std::string_view::npos &&
        !file.empty() && file[0] == '\'';
    if (neutralised) file.erase(0, 1);
  }
  const std::optional<std::string> unescaped = fuzzsupport::unescapedField(file);
  require(unescaped.has_value() && *unescaped == conversion.file, std::string(name) + "-file", row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view name = kFileNames[size % std::size(kFileNames)];
  const prjimport::Conversion conversion = prjimport::convertText(std::string(name), text);
  // Any bytes are a file the converter reads; none may raise an exception.
  require(!conversion.error, "no-exception", conversion.error.value_or(""));
  require(conversion.ok != conversion.report.failure.has_value(), "failure-iff-false");
  if (!conversion.ok) {
    const PrjReadFailure& failure = *conversion.report.failure;
    require(!failure.reason.empty() && fuzzsupport::placeInside(fuzzsupport::lineLengths(text),
                                                                failure.line, failure.column),
            "failure-place", failure.reason);
  }
  checkJson(conversion, prjimport::jsonOf(conversion));
  checkSummary(prjimport::summaryOf(conversion));
  checkRow(conversion, prjimport::TableFormat::Tsv);
  checkRow(conversion, prjimport::TableFormat::Csv);
  return 0;
}
