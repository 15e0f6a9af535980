#include <string>
#include <string_view>

#include "hostref/Catalogue.h"
#include "prjcommon/AsciiCase.h"

namespace hostref {
namespace {

// What each byte of a name is in its plain form: an ASCII letter in lower case, a digit as
// it is, and '\0' for every other byte, which is dropped.
struct PlainBytes {
  char of[256] = {};
  constexpr PlainBytes() {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const char lower = prjcommon::asciiLower(c);
      if ((lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9')) of[b] = lower;
    }
  }
};
constexpr PlainBytes kPlainBytes;

// The byte c is in the plain form, or '\0' when it is dropped.
char plainByte(char c) { return kPlainBytes.of[static_cast<unsigned char>(c)]; }

// The plain form of a name read one character at a time, without making it.
class PlainCharacters {
 public:
  explicit PlainCharacters(std::string_view name) : name_(name) {}

  // The next character of the plain form, or '\0' after its last (a plain form holds none).
  char next() {
    bool gap = false;
    while (at_ < name_.size()) {
      const char lower = plainByte(name_[at_]);
      if (lower != '\0') {
        // A run of dropped characters between two words reads as one space.
        if (gap && started_) return ' ';
        ++at_;
        started_ = true;
        return lower;
      }
      gap = true;
      ++at_;
    }
    return '\0';
  }

 private:
  std::string_view name_;
  std::size_t at_ = 0;
  bool started_ = false;
};

}  // namespace

void plainName(std::string_view name, std::string& plain, bool dropDatumPrefix) {
  // Written in place: the plain form is never longer than the name, since a space stands
  // only for characters that were dropped.
  // The bytes go through a pointer of their own, which no write of a byte can move.
  plain.resize(name.size());
  char* const first = plain.data();
  char* out = first;
  bool gap = false;
  for (const char c : name) {
    const char lower = plainByte(c);
    if (lower == '\0') {
      gap = true;
      continue;
    }
    if (gap && out != first) *out++ = ' ';
    gap = false;
    *out++ = lower;
  }
  plain.resize(static_cast<std::size_t>(out - first));
  if (dropDatumPrefix && plain.size() > kPlainDatumPrefix.size() &&
      std::string_view(plain).substr(0, kPlainDatumPrefix.size()) == kPlainDatumPrefix)
    plain.erase(0, kPlainDatumPrefix.size());
}

std::string plainName(std::string_view name, bool dropDatumPrefix) {
  std::string plain;
  plainName(name, plain, dropDatumPrefix);
  return plain;
}

int comparePlainForm(std::string_view plain, std::string_view name) {
  PlainCharacters other(name);
  for (const char c : plain) {
    const char d = other.next();
    if (d == '\0') return 1;  // the plain form of name is a prefix of plain
    if (c != d) return static_cast<unsigned char>(c) < static_cast<unsigned char>(d) ? -1 : 1;
  }
  return other.next() == '\0' ? 0 : -1;
}

}  // namespace hostref
