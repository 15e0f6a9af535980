#include "JsonWriter.h"

#include <cmath>

#include "prjcommon/NumberText.h"

namespace prjimport {

void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
  }
}

void JsonWriter::open(char bracket) {
  separate();
  out_ += bracket;
  empty_.push_back(true);
}

void JsonWriter::close(char bracket) {
  out_ += bracket;
  empty_.pop_back();
}

JsonWriter& JsonWriter::beginObject() {
  open('{');
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  close('}');
  return *this;
}

JsonWriter& JsonWriter::beginArray() {
  open('[');
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  close(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  value(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

namespace {

// The bytes a JSON string must escape: '"', '\\' and the control characters.
struct EscapeTable {
  bool escaped[256] = {};
  constexpr EscapeTable() {
    for (int byte = 0; byte < 0x20; ++byte) escaped[byte] = true;
    escaped[static_cast<unsigned char>('"')] = true;
    escaped[static_cast<unsigned char>('\\')] = true;
  }
};
constexpr EscapeTable kEscape;

}  // namespace

JsonWriter& JsonWriter::value(std::string_view utf8) {
  static const char kHex[] = "0123456789abcdef";
  separate();
  out_ += '"';
  // Runs that need no escape go in whole.
  const char* run = utf8.data();
  const char* const end = run + utf8.size();
  for (const char* at = run; at != end; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    if (!kEscape.escaped[byte]) continue;
    out_.append(run, static_cast<std::size_t>(at - run));
    if (byte < 0x20) {
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      out_.append(escape, sizeof escape);
    } else {
      out_ += '\\';
      out_ += *at;
    }
    run = at + 1;
  }
  out_.append(run, static_cast<std::size_t>(end - run));
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  if (!std::isfinite(number)) return null();
  separate();
  // Plain decimals where people write them (700000.0, not 7e+05), as the summary does.
  const std::string text = prjcommon::numberText(number);
  out_ += text;
  // A whole number is still written as a double, as readers of the output expect.
  if (text.find_first_of(".e") == std::string::npos) out_ += ".0";
  return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
  separate();
  out_ += std::to_string(number);
  return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
  separate();
  out_ += truth ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

}  // namespace prjimport
