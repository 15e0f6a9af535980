#include "TableRow.h"

#include <string_view>

#include "Answer.h"
#include "DataReport.h"
#include "ReportParts.h"
#include "hostref/Catalogue.h"

namespace prjimport {
namespace {

// One column: its header and its value for a file. Columns of further readings join this
// table.
struct Column {
  const char* header;
  std::string (*value)(const Conversion&);
};

// The name is passed on raw: its bytes may be no UTF-8, and escaped writes such bytes as \xHH.
std::string fileOf(const Conversion& c) { return c.file; }
std::string statusText(const Conversion& c) { return statusName(statusOf(c)); }

std::string authorityOf(const Conversion& c) {
  const hostref::SystemInfo* info = systemFound(c);
  return info != nullptr ? info->authority : std::string();
}

std::string codeOf(const Conversion& c) {
  const hostref::SystemInfo* info = systemFound(c);
  return info != nullptr ? std::to_string(info->authorityCode) : std::string();
}

std::string nameOf(const Conversion& c) {
  const hostref::SystemInfo* info = systemFound(c);
  return info != nullptr ? latin1ToUtf8(info->name) : std::string();
}

// Where the converter stood when a read file did not convert.
std::string lineOf(const Conversion& c) {
  const auto& failure = c.report.failure;
  // A conversion with an error has no place to point at, so the field stays empty even if a
  // failure is set.
  return failure && !c.error ? std::to_string(failure->line) : std::string();
}

std::string columnOf(const Conversion& c) {
  const auto& failure = c.report.failure;
  return failure && !c.error ? std::to_string(failure->column) : std::string();
}

// Why a file could not be read, did not convert, or converted without a code.
std::string reasonText(const Conversion& c) {
  // The order decides: a read error wins over the converter's failure, which counts only while ok
  // is false. A converted file whose system was found gives an empty reason.
  if (c.error) return *c.error;
  if (const auto& failure = c.report.failure; failure && !c.ok)
    return latin1ToUtf8(reasonOf(*failure));
  if (c.ok && systemFound(c) == nullptr) return latin1ToUtf8(c.identification.whyNoCode);
  return std::string();
}

// The rewrite's answer, for a file that did not convert as written and that the second
// reading could parse: "converted", "not converted", or "not written" when it could not be
// written in ESRI form; empty without a rewrite.
std::string rewriteStatus(const Conversion& c) {
  if (!c.rewrite) return std::string();
  if (!c.rewritten) return "not written";
  return c.rewritten->ok ? "converted" : "not converted";
}

std::string rewriteAuthority(const Conversion& c) {
  return c.rewritten ? authorityOf(*c.rewritten) : std::string();
}

std::string rewriteCode(const Conversion& c) {
  return c.rewritten ? codeOf(*c.rewritten) : std::string();
}

std::string rewriteName(const Conversion& c) {
  return c.rewritten ? nameOf(*c.rewritten) : std::string();
}

// The best answer of either reading: how it was had, and the system it names.
std::string answerText(const Conversion& c) { return answerKindName(answerOf(c).kind); }

std::string answerAuthority(const Conversion& c) {
  const hostref::SystemInfo* info = answerOf(c).system;
  return info != nullptr ? info->authority : std::string();
}

std::string answerCode(const Conversion& c) {
  const hostref::SystemInfo* info = answerOf(c).system;
  return info != nullptr ? std::to_string(info->authorityCode) : std::string();
}

std::string answerName(const Conversion& c) {
  const hostref::SystemInfo* info = answerOf(c).system;
  return info != nullptr ? latin1ToUtf8(info->name) : std::string();
}

// "yes" or "no" of the system named; empty without one.
std::string yesNo(const Conversion& c, bool (*test)(const Answer&)) {
  const Answer answer = answerOf(c);
  if (answer.system == nullptr) return std::string();
  return test(answer) ? "yes" : "no";
}

std::string hostCanHold(const Conversion& c) {
  return yesNo(c, [](const Answer& a) { return a.kind != AnswerKind::HostCannotHold; });
}

std::string deprecatedText(const Conversion& c) {
  return yesNo(c, [](const Answer& a) { return a.system->deprecated; });
}

// Each line one replacement of a deprecated system: "EPSG:6318 NAD83(2011)".
std::string replacedBy(const Conversion& c) {
  const hostref::SystemInfo* info = answerOf(c).system;
  std::string out;
  if (info == nullptr) return out;
  for (const hostref::Replacement& r : info->replacedBy) {
    if (!out.empty()) out += '\n';
    out += hostref::codeText(r.authority, r.code) + " " + latin1ToUtf8(r.name);
  }
  return out;
}

// Each line one warning the summary shows.
std::string warningsText(const Conversion& c) {
  std::string out;
  for (const std::string& warning : answerWarnings(c)) {
    if (!out.empty()) out += '\n';
    out += latin1ToUtf8(warning);
  }
  return out;
}

const Column kColumns[] = {
    {"file", fileOf},
    {"status", statusText},
    {"authority", authorityOf},
    {"code", codeOf},
    {"name", nameOf},
    {"line", lineOf},
    {"column", columnOf},
    {"reason", reasonText},
    {"rewrite", rewriteStatus},
    {"rewrite_authority", rewriteAuthority},
    {"rewrite_code", rewriteCode},
    {"rewrite_name", rewriteName},
    {"data_fits", dataFitsText},
    {"answer", answerText},
    {"answer_authority", answerAuthority},
    {"answer_code", answerCode},
    {"answer_name", answerName},
    {"host_can_hold", hostCanHold},
    {"deprecated", deprecatedText},
    {"replaced_by", replacedBy},
    {"warnings", warningsText},
};

std::string escaped(const std::string& text, TableFormat format) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto hex = [&](unsigned char byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = utf8SequenceAt(text, at);
    const bool lineByte = byte == '\t' || byte == '\n' || byte == '\r';
    if (byte == '\\') {
      out += "\\\\";
    } else if (lineByte && format == TableFormat::Tsv) {
      out += byte == '\t' ? "\\t" : byte == '\n' ? "\\n" : "\\r";
    } else if (length == 0 || (byte < 0x20 && !lineByte) || byte == 0x7F) {
      // A byte of no UTF-8 sequence, or a control a row cannot hold as it is.
      hex(byte);
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      // A C1 control (U+0080 to U+009F), which some terminals obey as they obey ESC: its
      // two bytes, so that the field's bytes still come back.
      hex(byte);
      hex(static_cast<unsigned char>(text[at + 1]));
    } else {
      out.append(text, at, length);
    }
    at += length == 0 ? 1 : length;
  }
  // A spreadsheet reads a cell that begins with one of these as a formula; a quote before
  // it makes the cell text. A field that begins with a quote gets one too, so that one
  // leading quote is always the one added.
  if (format == TableFormat::Csv && !out.empty() &&
      std::string_view("=+-@\t\r'").find(out.front()) != std::string_view::npos)
    out.insert(0, 1, '\'');
  if (format == TableFormat::Csv && out.find_first_of(",\"\n\r") != std::string::npos) {
    std::string quoted = "\"";
    for (const char c : out) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  }
  return out;
}

char separatorOf(TableFormat format) { return format == TableFormat::Tsv ? '\t' : ','; }

}  // namespace

std::string tableHeader(TableFormat format) {
  std::string out;
  for (const Column& column : kColumns) {
    if (!out.empty()) out += separatorOf(format);
    out += column.header;
  }
  return out + "\n";
}

std::string tableRow(const Conversion& conversion, TableFormat format) {
  std::string out;
  // A flag, not out.empty() as in the header: an empty first field would leave out empty and lose
  // the separator after it.
  bool first = true;
  for (const Column& column : kColumns) {
    if (!first) out += separatorOf(format);
    first = false;
    out += escaped(column.value(conversion), format);
  }
  return out + "\n";
}

}  // namespace prjimport
