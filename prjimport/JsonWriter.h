// Writing one JSON value, a record of prjimport's output, into a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prjimport {

// Appends JSON to a text as the calls describe it; separators are written where they
// belong. Everything goes straight into that one text, nothing through temporaries.
class JsonWriter {
 public:
  // Writes after what out holds already; out must outlive the writer.
  explicit JsonWriter(std::string& out) : out_(out) {}

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member of the object being written: plain ASCII that needs no
  // escape, as the record's own member names are.
  JsonWriter& key(std::string_view name);

  // A text taken as UTF-8.
  JsonWriter& value(std::string_view utf8);
  JsonWriter& value(const char* utf8) { return value(std::string_view(utf8)); }
  // A text taken as Latin-1 (the names of files and of the catalogue): each byte becomes
  // the code point of the same value, so the JSON is valid UTF-8 whatever the bytes.
  JsonWriter& latin1(std::string_view text);
  // The shortest text that reads back as the same double, in plain decimals from 1e-6 up to
  // 1e15 and with ".0" when whole; null when it is not finite.
  JsonWriter& value(double number);
  JsonWriter& value(int64_t number);
  JsonWriter& value(int32_t number) { return value(static_cast<int64_t>(number)); }
  JsonWriter& value(bool truth);
  JsonWriter& null();

 private:
  // Whether a comma goes before the next element (every element but the first of its
  // list); counts that element as written.
  bool needsComma();
  void separate();  // writes that comma
  void open(char bracket);
  void close(char bracket);
  // A quoted string of text, escaped; Latin-1 bytes above 0x7F made UTF-8 when latin1.
  void quoted(std::string_view text, bool latin1);

  std::string& out_;
  std::vector<bool> empty_;  // for each open list, whether nothing is in it yet
  bool afterKey_ = false;
};

}  // namespace prjimport
