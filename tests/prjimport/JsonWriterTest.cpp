// The JSON writer: separators at every depth, escapes, the room of the text it writes into,
// and what the text holds when a write fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "JsonWriter.h"

namespace {

// The tests write through chained JsonWriter calls into a string of their own and compare it with
// the exact text expected. Each lets the writer go out of scope before it reads the string,
// because the writer may use more room than it has filled and the string has its true length only
// afterwards. Separators come from the writer, never from the caller, at every depth.
TEST(JsonWriter, SeparatorsAtEveryDepth) {
  std::string out;
  {
    prjimport::JsonWriter json(out);
    json.beginObject().key("a").beginArray();
    json.beginArray().endArray().beginArray().value(int32_t{1}).value(int32_t{2}).endArray();
    json.beginObject().endObject().beginObject().key("b").null().key("c").value(true).endObject();
    json.endArray().key("d").beginObject().key("e").beginArray().value(0.5).endArray().endObject();
    json.key("f").value("x").key("g").value(int64_t{-3}).endObject();
  }
  EXPECT_EQ(out, R"({"a":[[],[1,2],{},{"b":null,"c":true}],"d":{"e":[0.5]},"f":"x","g":-3})");
  // A second parser confirms that the expected text is itself valid JSON.
  EXPECT_TRUE(nlohmann::json::accept(out));
}

TEST(JsonWriter, NumbersAsRecordsWriteThem) {
  struct Case {
    double value;
    const char* text;
  };
  // A whole number keeps ".0" so that it still reads as a floating-point value; with an exponent,
  // as in 2e+15, none is needed. JSON has no form for infinity or NaN, so both become null.
  const Case cases[] = {{700000.0, "700000.0"},
                        {0.0, "0.0"},
                        {-0.0, "-0.0"},
                        {1.5e-7, "1.5e-07"},
                        {2e15, "2e+15"},
                        {0.0174532925199433, "0.0174532925199433"},
                        {std::numeric_limits<double>::infinity(), "null"},
                        {std::numeric_limits<double>::quiet_NaN(), "null"}};
  for (const Case& c : cases) {
    std::string out;
    { prjimport::JsonWriter(out).beginArray().value(c.value).value(c.value).endArray(); }
    // Each value is written twice, so the comma after it is checked too, also after null.
    EXPECT_EQ(out, std::string("[") + c.text + ',' + c.text + ']') << c.text;
  }
  // The lowest int64_t has no positive counterpart in its own type, so a writer that simply
  // negated it would overflow.
  std::string out;
  { prjimport::JsonWriter(out).beginArray().value(std::numeric_limits<int64_t>::min()).endArray(); }
  EXPECT_EQ(out, "[-9223372036854775808]");
}

TEST(JsonWriter, EscapesAndLatin1) {
  std::string out;
  {
    prjimport::JsonWriter json(out);
    json.beginArray().value("a\"b\\c\x01\x1f\xc3\xa9").latin1("\xe9\xff\x7f\t").endArray();
  }
  EXPECT_EQ(out, "[\"a\\\"b\\\\c\\u0001\\u001f\xc3\xa9\",\"\xc3\xa9\xc3\xbf\x7f\\u0009\"]");
}

TEST(JsonWriter, EscapesAByteWhereverItLiesInARun) {
  struct Special {
    char byte;
    const char* written;  // as Latin-1 text
  };
  const Special specials[] = {
      {'"', "\\\""}, {'\\', "\\\\"}, {'\x1f', "\\u001f"}, {'\xe9', "\xc3\xa9"}};
  for (const Special& special : specials) {
    // Places 0 to 24 cover the first and last byte and each offset within a block of 8 or 16. At
    // 3, the text expected is three a's, the escape and 21 a's.
    for (std::size_t at = 0; at < 25; ++at) {
      std::string text(25, 'a');
      text[at] = special.byte;
      std::string out;
      { prjimport::JsonWriter(out).latin1(text); }
      EXPECT_EQ(out, '"' + std::string(at, 'a') + special.written + std::string(24 - at, 'a') + '"')
          << "at " << at;
    }
  }
}

// What one byte becomes inside a JSON string, taken byte by byte.
std::string writtenByte(unsigned char byte, bool latin1) {
  if (byte == '"' || byte == '\\') return std::string{'\\', static_cast<char>(byte)};
  if (byte < 0x20) {
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
    return escape;
  }
  if (byte >= 0x80 && latin1)
    return {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
  return std::string(1, static_cast<char>(byte));
}

// Texts are scanned a run at a time: every byte value, at every place of a word and
// of the bytes after the last whole word, among neighbours of every kind, is written as it
// would be alone.
TEST(JsonWriter, EveryByteIsWrittenAsItWouldBeAloneWhereverItLies) {
  for (const bool latin1 : {false, true}) {
    for (const char neighbour : {'a', '\x7f', '\x80', '\xff', ' '}) {
      for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t at = 0; at < 19; ++at) {
          std::string text(19, neighbour);
          text[at] = static_cast<char>(byte);
          std::string expected = "\"";
          for (const char c : text) expected += writtenByte(static_cast<unsigned char>(c), latin1);
          expected += '"';
          std::string out;
          {
            prjimport::JsonWriter json(out);
            if (latin1) {
              json.latin1(text);
            } else {
              json.value(std::string_view(text));
            }
          }
          ASSERT_EQ(out, expected) << "byte " << byte << " at " << at << (latin1 ? " latin1" : "");
        }
      }
    }
  }
}

TEST(JsonWriter, WritesAfterWhatTheTextHoldsAndEndsWhereItsWritingEnds) {
  std::string out = "before ";
  out.reserve(4096);  // room the writer uses and must not leave behind
  { prjimport::JsonWriter(out).beginObject().key("k").value(int32_t{7}).endObject(); }
  EXPECT_EQ(out, R"(before {"k":7})");
  // The length of c_str() stops at the first null byte, so equal lengths show that no unused room
  // is left inside the string.
  EXPECT_EQ(out.size(), std::char_traits<char>::length(out.c_str()));
}

TEST(JsonWriter, LongTextsGrowTheRoom) {
  // A name of 100,000 pieces, each needing an escape or two bytes of UTF-8.
  std::string name;
  std::string expected = "[\"";
  for (int i = 0; i < 100000; ++i) {
    // Five bytes go in and twelve come out: 500,000 bytes become 1,200,000, so room for the
    // input's own length would not do.
    name += "ab\"\xe9\x02";
    expected += "ab\\\"\xc3\xa9\\u0002";
  }
  expected += "\",1]";
  std::string out;
  { prjimport::JsonWriter(out).beginArray().latin1(name).value(int32_t{1}).endArray(); }
  EXPECT_EQ(out, expected);
}

TEST(JsonWriter, ListsNestedTooDeepAreRefusedAndTheTextKeepsWhatWasWritten) {
  std::string out;
  {
    prjimport::JsonWriter json(out);
    for (int i = 0; i < prjimport::JsonWriter::kMostDepth; ++i) json.beginArray();
    // The refused call must write nothing: the string ends with exactly kMostDepth brackets, and
    // the lists left open are not closed when the writer goes.
    EXPECT_THROW(json.beginArray(), std::length_error);
  }
  EXPECT_EQ(out, std::string(prjimport::JsonWriter::kMostDepth, '['));
}

}  // namespace
