// Writing one JSON value, a record of prjimport's output, into a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prjimport {

// Appends JSON to a text as the calls describe it; separators are written where they
// belong. Texts are taken as UTF-8.
class JsonWriter {
 public:
  JsonWriter() { out_.reserve(2048); }  // room for a typical record

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  // The name of the next member of the object being written.
  JsonWriter& key(std::string_view name);

  JsonWriter& value(std::string_view utf8);
  JsonWriter& value(const char* utf8) { return value(std::string_view(utf8)); }
  // The shortest text that reads back as the same double, in plain decimals from 1e-6 up to
  // 1e15 and with ".0" when whole; null when it is not finite.
  JsonWriter& value(double number);
  JsonWriter& value(int64_t number);
  JsonWriter& value(int32_t number) { return value(static_cast<int64_t>(number)); }
  JsonWriter& value(bool truth);
  JsonWriter& null();

  // The JSON written so far.
  const std::string& text() const { return out_; }

 private:
  void separate();  // a comma before every element but the first of its list
  void open(char bracket);
  void close(char bracket);

  std::string out_;
  std::vector<bool> empty_;  // for each open list, whether nothing is in it yet
  bool afterKey_ = false;
};

}  // namespace prjimport
