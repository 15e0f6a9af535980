/*
 * Splits one TSV or CSV record into its fields and turns the backslash escapes of a field back
 * into bytes. Both splitters leave escapes as they stand, so unescapedField belongs after the
 * split: run earlier, it could put in tabs or line ends that split the record anew. Malformed
 * input gives nullopt, never the fields read so far.
 */
#include "TableRows.h"

namespace fuzzsupport {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of the two hexadecimal digits at text[at], or -1.
int hexByte(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return -1;
  const int high = hexDigit(text[at]);
  const int low = hexDigit(text[at + 1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

std::optional<std::vector<std::string>> tsvRecord(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;
  text.remove_suffix(1);
  if (text.find('\n') != std::string_view::npos) return std::nullopt;
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t tab = text.find('\t');
    // Without a tab left, the count is npos and substr takes the rest, so "a\t\n" gives "a" and
    // "", and "\n" alone gives one empty field.
    fields.emplace_back(text.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    text.remove_prefix(tab + 1);
  }
}

std::optional<std::vector<std::string>> csvRecord(std::string_view text) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    std::string field;
    if (at < text.size() && text[at] == '"') {
      // Leaves at just past the closing quote, where only a comma or the final line end may
      // follow. Commas and line ends inside the quotes are kept as data.
      for (++at;; ++at) {
        if (at >= text.size()) return std::nullopt;  // a quote never closed
        if (text[at] != '"') {
          field += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '"') {
          // A doubled quote is one quote of data: the field "a""b" in its quotes reads as a"b.
          field += '"';
          ++at;
        } else {
          ++at;
          break;
        }
      }
    } else {
      while (at < text.size() && text[at] != ',' && text[at] != '\n') {
        // A quote, or a line end that is not the record's, belongs only in a quoted field.
        if (text[at] == '"' || text[at] == '\r') return std::nullopt;
        field += text[at++];
      }
    }
    fields.push_back(std::move(field));
    if (at >= text.size()) return std::nullopt;  // no line end
    if (text[at] == '\n') return at + 1 == text.size() ? std::optional(fields) : std::nullopt;
    if (text[at] != ',') return std::nullopt;  // text after a closing quote
    // After a comma another field is due even if it is empty, so "a,\n" gives "a" and "".
    ++at;
  }
}

std::optional<std::string> unescapedField(std::string_view field) {
  std::string out;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] != '\\') {
      out += field[at];
      continue;
    }
    if (at + 1 >= field.size()) return std::nullopt;
    const char kind = field[++at];
    if (kind == '\\') {
      out += '\\';
    } else if (kind == 't') {
      out += '\t';
    } else if (kind == 'n') {
      out += '\n';
    } else if (kind == 'r') {
      out += '\r';
    } else if (kind == 'x') {
      // One raw byte, which need not be valid UTF-8 by itself.
      const int byte = hexByte(field, at + 1);
      if (byte < 0) return std::nullopt;
      out += static_cast<char>(byte);
      at += 2;
    } else if (kind == 'u' && field.substr(at + 1, 2) == "00") {
      const int point = hexByte(field, at + 3);
      if (point < 0) return std::nullopt;
      if (point < 0x80) {
        out += static_cast<char>(point);
      } else {
        // Points 0x80 to 0xFF take two bytes: E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
      }
      at += 4;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace fuzzsupport
