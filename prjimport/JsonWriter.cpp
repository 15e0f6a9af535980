#include "JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "DecimalText.h"
#include "prjcommon/NumberText.h"

namespace prjimport {

JsonWriter::JsonWriter(std::string& out) : out_(out), at_(out.data() + out.size()), limit_(at_) {}

JsonWriter::~JsonWriter() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }

void JsonWriter::grow(std::size_t n) {
  // Room is made a step at a time: the text's own capacity grows by doubling, and each step
  // is filled once before it is written over.
  const auto size = static_cast<std::size_t>(at_ - out_.data());
  out_.resize(size + std::max(n, kRoomStep));
  at_ = out_.data() + size;
  limit_ = out_.data() + out_.size();
}

void JsonWriter::tooDeep() { throw std::length_error("JSON lists nested too deep"); }

namespace {

// What a byte of a JSON string needs: nothing, an escape ('"', '\\' and the control
// characters), or, read as Latin-1, its two bytes of UTF-8 (above 0x7F). Text taken as
// UTF-8 has its bytes above 0x7F as they are.
enum class ByteKind : unsigned char { Plain, Escaped, High };

struct ByteKinds {
  ByteKind kind[256] = {};
  constexpr explicit ByteKinds(bool latin1) {
    for (int byte = 0; byte < 0x20; ++byte) kind[byte] = ByteKind::Escaped;
    kind[static_cast<unsigned char>('"')] = ByteKind::Escaped;
    kind[static_cast<unsigned char>('\\')] = ByteKind::Escaped;
    if (latin1)
      for (int byte = 0x80; byte < 0x100; ++byte) kind[byte] = ByteKind::High;
  }
};
constexpr ByteKinds kLatin1Kinds(true);
constexpr ByteKinds kUtf8Kinds(false);

static_assert(static_cast<unsigned>(ByteKind::Plain) == 0, "plain bytes together are plain");

// The first byte from at that needs work, or end. Eight bytes are looked up at a time, as
// nearly every byte of a name needs none: their kinds together are Plain only when each is;
// then four of the bytes left, and the last one by one.
const char* firstToWork(const char* at, const char* const end, const ByteKinds& kinds) {
  const auto kind = [&kinds](char c) {
    return static_cast<unsigned>(kinds.kind[static_cast<unsigned char>(c)]);
  };
  while (end - at >= 8 && (kind(at[0]) | kind(at[1]) | kind(at[2]) | kind(at[3]) | kind(at[4]) |
                           kind(at[5]) | kind(at[6]) | kind(at[7])) == 0)
    at += 8;
  if (end - at >= 4 && (kind(at[0]) | kind(at[1]) | kind(at[2]) | kind(at[3])) == 0) at += 4;
  while (at != end && kind(*at) == 0) ++at;
  return at;
}

}  // namespace

void JsonWriter::quoted(std::string_view text, bool latin1) {
  static const char kHex[] = "0123456789abcdef";
  const ByteKinds& kinds = latin1 ? kLatin1Kinds : kUtf8Kinds;
  const char* run = text.data();
  const char* const end = run + text.size();
  const char* next = firstToWork(run, end, kinds);
  // Nearly every text needs no work: it goes in whole, with its quotes, in one room.
  char* at = space(text.size() + 3);
  if (needsComma()) *at++ = ',';
  *at++ = '"';
  if (next != end) {
    wrote(at);
    // Runs that need nothing go in whole.
    for (; next != end; next = firstToWork(next + 1, end, kinds)) {
      const auto byte = static_cast<unsigned char>(*next);
      const ByteKind kind = kinds.kind[byte];
      // The run before the byte and what the byte becomes (at most \u00XX) in one room.
      const auto length = static_cast<std::size_t>(next - run);
      at = space(length + 6);
      std::memcpy(at, run, length);
      at += length;
      if (kind == ByteKind::High) {
        *at++ = static_cast<char>(0xC0 | (byte >> 6));
        *at++ = static_cast<char>(0x80 | (byte & 0x3F));
      } else if (byte < 0x20) {
        for (const char c : {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]}) *at++ = c;
      } else {
        *at++ = '\\';
        *at++ = *next;
      }
      wrote(at);
      run = next + 1;
    }
    at = space(static_cast<std::size_t>(end - run) + 1);
  }
  std::memcpy(at, run, static_cast<std::size_t>(end - run));
  at += end - run;
  *at++ = '"';
  wrote(at);
}

JsonWriter& JsonWriter::value(double number) {
  if (!std::isfinite(number)) return null();
  // Plain decimals where people write them (700000.0, not 7e+05), as the summary does.
  char* const start = space(prjcommon::kNumberTextMax + 3);
  char* text = start;
  if (needsComma()) *text++ = ',';
  // A whole number is still written as a double, as readers of the output expect.
  wrote(writeRecordNumber(text, number));
  return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
  char* at = space(24);
  if (needsComma()) *at++ = ',';
  wrote(std::to_chars(at, at + 22, number).ptr);
  return *this;
}

JsonWriter& JsonWriter::value(bool truth) {
  char* at = space(6);
  if (needsComma()) *at++ = ',';
  const std::string_view text = truth ? "true" : "false";
  std::memcpy(at, text.data(), text.size());
  wrote(at + text.size());
  return *this;
}

JsonWriter& JsonWriter::null() {
  char* at = space(5);
  if (needsComma()) *at++ = ',';
  const std::string_view text = "null";
  std::memcpy(at, text.data(), text.size());
  wrote(at + text.size());
  return *this;
}

}  // namespace prjimport
