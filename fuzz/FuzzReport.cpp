// libFuzzer target: any bytes, as the text of a file, through the conversion prjimport runs
// (the reporting LoadArcPrj, then the identification) and the JSON record it writes of it.
// A false result must say why and where: a reason, at a line of the file and a column
// within that line or just after its end, both 1 or more. The record must be one line of
// valid UTF-8, whatever bytes the file holds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Conversion.h"
#include "JsonRecord.h"

namespace {

// The bytes of each line as the converter reads lines: split at "\n", the "\r" of a "\r\n"
// dropped, no line after a final "\n".
std::vector<std::size_t> lineLengths(std::string_view text) {
  std::vector<std::size_t> lengths;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lengths.push_back(line.size());
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lengths;
}

// Whether text is UTF-8 as a JSON reader must accept it: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    uint32_t point = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      point = (point << 6) | (next & 0x3Fu);
    }
    if ((length == 3 && point < 0x800) || (length == 4 && point < 0x10000) ||
        (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
      return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const prjimport::Conversion conversion = prjimport::convertText("fuzz input", text);
  // Any bytes are a file the converter reads; none may raise an exception.
  if (conversion.error) std::abort();
  if (conversion.ok == conversion.report.failure.has_value()) std::abort();
  if (!conversion.ok) {
    const PrjReadFailure& failure = *conversion.report.failure;
    if (failure.reason.empty() || failure.line < 1 || failure.column < 1) std::abort();
    const std::vector<std::size_t> lines = lineLengths(text);
    const std::size_t lineCount = lines.empty() ? 1 : lines.size();
    if (static_cast<std::size_t>(failure.line) > lineCount) std::abort();
    const std::size_t lineLength = lines.empty() ? 0 : lines[failure.line - 1];
    if (static_cast<std::size_t>(failure.column) > lineLength + 1) std::abort();
  }
  const std::string json = prjimport::jsonOf(conversion);
  if (json.empty() || json.front() != '{' || json.back() != '}') std::abort();
  if (json.find('\n') != std::string::npos || json.find('\r') != std::string::npos) std::abort();
  if (!isValidUtf8(json)) std::abort();
  return 0;
}
