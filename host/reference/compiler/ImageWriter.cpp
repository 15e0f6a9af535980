#include "ImageWriter.h"

#include <charconv>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hostref {
namespace {

// A double as the shortest literal that reads back as the same value.
std::string literal(double value) {
  char buffer[32];
  auto* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::string text(buffer, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

const char* literal(bool value) { return value ? "true" : "false"; }

// The bytes of text inside a C++ string literal: printable ASCII as it is, all else as
// three-digit octal escapes, which no following character can extend.
void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || c == '?') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      out += '\\';
      out += static_cast<char>('0' + (byte >> 6));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
    }
  }
}

class SourceWriter {
 public:
  SourceWriter(const CatalogueImage& image, std::ostream& out) : image_(image), out_(out) {}

  void write(std::string_view functionName) {
    poolEveryText();
    out_ << "// Generated from the catalogue files at build time; do not edit.\n"
            "#include \"hostref/CatalogueImage.h\"\n\n"
            "namespace hostref {\nnamespace {\n\n";
    writePool();
    forEachTable([&](const char* name, const auto& rows) { writeRows(name, rows); }, image_);
    out_ << "}  // namespace\n\n"
         << "const CatalogueImage& " << functionName << "();\n"
         << "const CatalogueImage& " << functionName << "() {\n"
         << "  static const CatalogueImage image = [] {\n"
         << "    CatalogueImage i;\n"
         << "    i.pool = kPool;\n";
    forEachTable(
        [&](const char* name, const auto& rows) {
          out_ << "    i." << name << " = {" << (rows.size ? arrayName(name) : "nullptr") << ", "
               << rows.size << "};\n";
        },
        image_);
    out_ << "    return i;\n  }();\n  return image;\n}\n\n}  // namespace hostref\n";
  }

 private:
  static std::string arrayName(const char* table) { return std::string("k_") + table; }

  // Every text of the image, once each, in the new pool.
  void poolEveryText() {
    const auto add = [&](image::Text t) {
      const std::string_view s = image_.text(t);
      if (pooled_.count(s)) return;
      pooled_.emplace(
          s, image::Text{static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(s.size())});
      pool_ += s;
    };
    forEachTable(
        [&](const char*, const auto& rows) {
          for (const auto& row : rows)
            image::forEachField(row, [&](const auto& field) { forEachText(field, add); });
        },
        image_);
  }

  template <class Field, class F>
  static void forEachText(const Field& field, F&& f) {
    if constexpr (std::is_same_v<Field, image::Text>) {
      f(field);
    } else if constexpr (std::is_array_v<Field>) {
      for (const auto& element : field) forEachText(element, f);
    }
  }

  // A field as a C++ initialiser: numbers exactly, texts as runs of the new pool, arrays
  // braced.
  static std::string literalOf(int32_t v) { return std::to_string(v); }
  static std::string literalOf(uint32_t v) { return std::to_string(v); }
  static std::string literalOf(int64_t v) { return std::to_string(v); }
  static std::string literalOf(double v) { return literal(v); }
  static std::string literalOf(bool v) { return literal(v); }
  std::string literalOf(image::Text t) const {
    const image::Text at = pooled_.at(image_.text(t));
    return "{" + std::to_string(at.at) + ", " + std::to_string(at.length) + "}";
  }
  template <class T, std::size_t N>
  std::string literalOf(const T (&values)[N]) const {
    std::string out = "{";
    for (std::size_t i = 0; i < N; ++i) out += (i ? ", " : "") + literalOf(values[i]);
    return out + "}";
  }

  void writePool() {
    out_ << "const char kPool[] =";
    if (pool_.empty()) out_ << " \"\"";
    constexpr std::size_t kBytesALine = 80;
    for (std::size_t at = 0; at < pool_.size(); at += kBytesALine) {
      std::string line = "\n    \"";
      appendEscaped(line, std::string_view(pool_).substr(at, kBytesALine));
      out_ << line << '"';
    }
    out_ << ";\n\n";
  }

  // An array of rows, each its fields braced; a row that is a text alone stands as the
  // text's own braces.
  template <class Row>
  void writeRows(const char* name, const Rows<Row>& rows) {
    if (rows.size == 0) return;
    constexpr bool kBraced = !std::is_same_v<Row, image::Text>;
    out_ << "const RowOf<decltype(CatalogueImage::" << name << ")> " << arrayName(name)
         << "[] = {\n";
    for (const Row& row : rows) {
      std::string fields;
      image::forEachField(row, [&](const auto& field) {
        fields += (fields.empty() ? "" : ", ") + literalOf(field);
      });
      out_ << (kBraced ? "    {" : "    ") << fields << (kBraced ? "},\n" : ",\n");
    }
    out_ << "};\n\n";
  }

  const CatalogueImage& image_;
  std::ostream& out_;
  std::string pool_;
  std::unordered_map<std::string_view, image::Text> pooled_;
};

}  // namespace

void writeImageSource(const CatalogueImage& image, std::string_view functionName,
                      std::ostream& out) {
  SourceWriter(image, out).write(functionName);
}

}  // namespace hostref
