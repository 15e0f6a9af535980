// Writing one JSON value, a record of prjimport's output, into a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace prjimport {

// Appends JSON to a text as the calls describe it; separators are written where they
// belong. Everything goes straight into that one text, nothing through temporaries: the
// writer works in the text's own room and grows it when it must.
class JsonWriter {
 public:
  // Writes after what out holds already; out must outlive the writer. While the writer lives,
  // out may hold room beyond what is written; when it ends, out ends where the writing does.
  explicit JsonWriter(std::string& out);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }
  // The name of the next member of the object being written: plain ASCII that needs no
  // escape, as the record's own member names are. Written inline, as names are literals; a
  // name follows the object's opening or a member's value, so a comma goes before it when
  // the object has a member already.
  JsonWriter& key(std::string_view name) {
    char* at = space(name.size() + 4);
    if (started_) *at++ = ',';
    started_ = true;
    *at++ = '"';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '"';
    *at++ = ':';
    wrote(at);
    afterKey_ = true;
    return *this;
  }

  // A text taken as UTF-8.
  JsonWriter& value(std::string_view utf8) {
    quoted(utf8, false);
    return *this;
  }
  JsonWriter& value(const char* utf8) { return value(std::string_view(utf8)); }
  // A text taken as Latin-1 (the names of files and of the catalogue): each byte becomes
  // the code point of the same value, so the JSON is valid UTF-8 whatever the bytes.
  JsonWriter& latin1(std::string_view text) {
    quoted(text, true);
    return *this;
  }
  // The shortest text that reads back as the same double, in plain decimals from 1e-6 up to
  // 1e15 and with ".0" when whole; null when it is not finite.
  JsonWriter& value(double number);
  JsonWriter& value(int64_t number);
  JsonWriter& value(int32_t number) { return value(static_cast<int64_t>(number)); }
  JsonWriter& value(bool truth);
  JsonWriter& null();

  // Most lists open at once; a record nests far fewer.
  static constexpr int kMostDepth = 64;

 private:
  // Whether a comma goes before the next element (every element but the first of its
  // list); counts that element as written.
  bool needsComma() {
    if (afterKey_) {
      afterKey_ = false;
      return false;
    }
    if (depth_ == 0) return false;
    const bool comma = started_;
    started_ = true;
    return comma;
  }
  // Room for n more bytes at the end of what is written; the pointer is to the first.
  char* space(std::size_t n) {
    if (static_cast<std::size_t>(limit_ - at_) < n) grow(n);
    return at_;
  }
  // What was written into space ends at end.
  void wrote(char* end) { at_ = end; }
  void grow(std::size_t n);
  static constexpr std::size_t kRoomStep = 1024;  // bytes of room made at least at once
  // Opens and closes a list; written inline, as a record opens a dozen.
  JsonWriter& open(char bracket) {
    if (depth_ == kMostDepth) tooDeep();
    char* at = space(2);
    if (needsComma()) *at++ = ',';
    *at++ = bracket;
    wrote(at);
    outerStarted_ = outerStarted_ << 1 | static_cast<std::uint64_t>(started_);
    started_ = false;
    ++depth_;
    return *this;
  }
  JsonWriter& close(char bracket) {
    char* at = space(1);
    *at++ = bracket;
    wrote(at);
    started_ = (outerStarted_ & 1) != 0;
    outerStarted_ >>= 1;
    --depth_;
    return *this;
  }
  [[noreturn]] static void tooDeep();
  // A quoted string of text, escaped; Latin-1 bytes above 0x7F made UTF-8 when latin1.
  void quoted(std::string_view text, bool latin1);

  std::string& out_;
  char* at_;     // where out_'s written bytes end; what lies beyond is room
  char* limit_;  // where out_'s room ends
  // For the open lists: whether the innermost has an element yet, and the same for each
  // enclosing one, the next outer in the lowest bit.
  bool started_ = false;
  std::uint64_t outerStarted_ = 0;
  int depth_ = 0;
  bool afterKey_ = false;
};

}  // namespace prjimport
