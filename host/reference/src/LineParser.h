// One line of a catalogue file split at its TABs, with the checks of its fields.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "host/ReservedCodes.h"
#include "hostref/Catalogue.h"
#include "hostref/ParseInteger.h"
#include "prjcommon/ShownText.h"

namespace hostref {

constexpr int32_t kMaxLoadableCode = 65535;  // geographic and datum codes load as 16 bits
constexpr std::size_t kMaxFields = 39;       // the longest record: an unheld one

// A field as an error quotes it: in single quotes, cut after 64 bytes (at the start of a
// UTF-8 character) with its length said, so that a long line is not echoed whole, and with
// control bytes and bytes outside UTF-8 escaped as the tool shows any text ("\x00", "\x1b"),
// so that an error neither ends at a NUL nor drives a terminal.
inline std::string quoted(std::string_view field) {
  constexpr std::size_t kMostQuoted = 64;
  std::size_t cut = field.size();
  if (cut > kMostQuoted) {
    cut = kMostQuoted;
    while (cut > 0 && (static_cast<unsigned char>(field[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out = "'" + prjcommon::shownText(field.substr(0, cut));
  out += cut < field.size() ? "...' (" + std::to_string(field.size()) + " bytes)" : "'";
  return out;
}

// The fields are views of the catalogue's text, which outlives the parser. Every check
// that fails throws CatalogueError naming the source and the line.
class LineParser {
 public:
  LineParser(const std::string& source, std::size_t lineNumber, std::string_view line)
      : source_(source), line_(lineNumber) {
    // A carriage return may end a line (a file written on Windows), and nowhere else: a field
    // holding one would lose it when written back at the end of a line.
    if (line.find('\r') != std::string_view::npos)
      fail("a carriage return stands inside the line; one may only end it");
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      if (count_ == kMaxFields)
        fail("a record has at most " + std::to_string(kMaxFields) + " fields");
      fields_[count_++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }

  [[noreturn]] void fail(const std::string& reason) const {
    throw CatalogueError(source_ + ":" + std::to_string(line_) + ": " + reason);
  }

  const std::string& file() const { return source_; }
  std::size_t line() const { return line_; }
  std::size_t count() const { return count_; }
  std::string_view field(std::size_t i) const { return fields_[i]; }
  std::string_view kind() const { return fields_[0]; }

  void expectFields(std::size_t least, std::size_t most) const {
    if (count_ < least || count_ > most) {
      std::string expected = std::to_string(least - 1);
      if (most != least)
        expected += most == std::numeric_limits<std::size_t>::max()
                        ? " or more"
                        : " to " + std::to_string(most - 1);
      fail(std::string(kind()) + " record needs " + expected + " fields after the kind, has " +
           std::to_string(count_ - 1));
    }
  }

  int32_t integer(std::size_t i, const char* what) const {
    const std::optional<int32_t> value = parseInt32(fields_[i]);
    if (!value) fail(std::string(what) + " " + quoted(fields_[i]) + " is not a 32-bit integer");
    return *value;
  }

  // The code of a record, which must not be one the host's objects hold with a meaning of
  // their own.
  int32_t recordCode(std::size_t i, const char* what) const {
    return unreserved(integer(i, what), what);
  }

  // A record code that the converter loads as 16 bits.
  int32_t loadableCode(std::size_t i, const char* what) const {
    const int32_t code = integer(i, what);
    if (code < 0 || code > kMaxLoadableCode)
      fail(std::string(what) + " " + std::to_string(code) + " is outside 0..65535");
    return unreserved(code, what);
  }

  double number(std::size_t i, const char* what) const {
    std::string_view text = fields_[i];
    if (text.size() > 1 && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
      fail(std::string(what) + " " + quoted(fields_[i]) + " is not a finite number");
    return value;
  }

  // A number that must be above 0: an axis or a unit.
  double positive(std::size_t i, const char* what) const {
    const double value = number(i, what);
    if (!(value > 0.0)) fail(std::string(what) + " must be above 0");
    return value;
  }

  // A text that may be empty; no NUL byte, which ends a name where the host reads it.
  std::string_view text(std::size_t i, const char* what) const {
    if (fields_[i].find('\0') != std::string_view::npos)
      fail(std::string(what) + " holds a NUL byte");
    return fields_[i];
  }

  std::string_view name(std::size_t i, const char* what) const {
    if (fields_[i].empty()) fail(std::string(what) + " is empty");
    return text(i, what);
  }

 private:
  int32_t unreserved(int32_t code, const char* what) const {
    if (code == TavrixCode::Undefined)
      fail(std::string(what) + " -1 is reserved: the host's objects hold it for no code");
    if (code == TavrixCode::Custom)
      fail(std::string(what) +
           " 999 is reserved: the host's objects hold it for a system built from a file's own "
           "numbers");
    return code;
  }

  const std::string& source_;
  std::size_t line_;
  std::string_view fields_[kMaxFields];
  std::size_t count_ = 0;
};

}  // namespace hostref
