#include "JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "DecimalText.h"
#include "prjcommon/NumberText.h"

namespace prjimport {

bool JsonWriter::needsComma() {
  if (afterKey_) {
    afterKey_ = false;
    return false;
  }
  if (empty_.empty()) return false;
  const bool comma = !empty_.back();
  empty_.back() = false;
  return comma;
}

void JsonWriter::separate() {
  if (needsComma()) out_ += ',';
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
  // The comma, the quoted name and the colon in one append: a record has dozens of keys.
  char text[64];
  if (name.size() > sizeof text - 4) {
    separate();
    out_ += '"';
    out_ += name;
    out_ += "\":";
  } else {
    std::size_t size = 0;
    if (needsComma()) text[size++] = ',';
    text[size++] = '"';
    name.copy(text + size, name.size());
    size += name.size();
    text[size++] = '"';
    text[size++] = ':';
    out_.append(text, size);
  }
  afterKey_ = true;
  return *this;
}

namespace {

// What a byte of a JSON string needs: nothing, an escape ('"', '\\' and the control
// characters), or, read as Latin-1, its two bytes of UTF-8 (above 0x7F).
enum class ByteKind : unsigned char { Plain, Escaped, High };

struct ByteKinds {
  ByteKind kind[256] = {};
  constexpr ByteKinds() {
    for (int byte = 0; byte < 0x20; ++byte) kind[byte] = ByteKind::Escaped;
    kind[static_cast<unsigned char>('"')] = ByteKind::Escaped;
    kind[static_cast<unsigned char>('\\')] = ByteKind::Escaped;
    for (int byte = 0x80; byte < 0x100; ++byte) kind[byte] = ByteKind::High;
  }
};
constexpr ByteKinds kKinds;

}  // namespace

void JsonWriter::quoted(std::string_view text, bool latin1) {
  static const char kHex[] = "0123456789abcdef";
  separate();
  out_ += '"';
  // Runs that need nothing go in whole.
  const char* run = text.data();
  const char* const end = run + text.size();
  for (const char* at = run; at != end; ++at) {
    const auto byte = static_cast<unsigned char>(*at);
    const ByteKind kind = kKinds.kind[byte];
    if (kind == ByteKind::Plain || (kind == ByteKind::High && !latin1)) continue;
    out_.append(run, static_cast<std::size_t>(at - run));
    if (kind == ByteKind::High) {
      const char utf8[] = {static_cast<char>(0xC0 | (byte >> 6)),
                           static_cast<char>(0x80 | (byte & 0x3F))};
      out_.append(utf8, sizeof utf8);
    } else if (byte < 0x20) {
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
      out_.append(escape, sizeof escape);
    } else {
      const char escape[] = {'\\', *at};
      out_.append(escape, sizeof escape);
    }
    run = at + 1;
  }
  out_.append(run, static_cast<std::size_t>(end - run));
  out_ += '"';
}

JsonWriter& JsonWriter::value(std::string_view utf8) {
  quoted(utf8, false);
  return *this;
}

JsonWriter& JsonWriter::latin1(std::string_view text) {
  quoted(text, true);
  return *this;
}

JsonWriter& JsonWriter::value(double number) {
  if (!std::isfinite(number)) return null();
  // Plain decimals where people write them (700000.0, not 7e+05), as the summary does.
  char buffer[prjcommon::kNumberTextMax + 3];
  char* text = buffer;
  if (needsComma()) *text++ = ',';
  char* end = writeDecimalText(text, number);
  // A whole number is still written as a double, as readers of the output expect.
  if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
    *end++ = '.';
    *end++ = '0';
  }
  out_.append(buffer, static_cast<std::size_t>(end - buffer));
  return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
  separate();
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, number).ptr;
  out_.append(text, static_cast<std::size_t>(end - text));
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
