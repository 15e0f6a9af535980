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
    writeRows("image::Spheroid", "kSpheroids", image_.spheroids, [&](const image::Spheroid& r) {
      return std::to_string(r.code) + ", " + text(r.name) + ", " + literal(r.semiMajorAxis) + ", " +
             literal(r.inverseFlattening) + ", " + literal(r.alias);
    });
    writeRows("image::Datum", "kDatums", image_.datums, [&](const image::Datum& r) {
      return std::to_string(r.code) + ", " + text(r.name) + ", " + std::to_string(r.spheroidCode) +
             ", " + literal(r.alias);
    });
    writeRows("image::DatumName", "kDatumNames", image_.datumNames, [&](const image::DatumName& r) {
      return text(r.plain) + ", " + std::to_string(r.code);
    });
    writeRows(
        "image::Geographic", "kGeographic", image_.geographic, [&](const image::Geographic& r) {
          return std::to_string(r.code) + ", " + text(r.name) + ", " + std::to_string(r.datumCode) +
                 ", " + text(r.primeMeridianName) + ", " + literal(r.primeMeridian) + ", " +
                 text(r.unitAngleName) + ", " + literal(r.unitAngle) + ", " + literal(r.alias) +
                 ", " + std::to_string(r.definitionClass);
        });
    writeRows("image::ProjectionType", "kProjectionTypes", image_.projectionTypes,
              [&](const image::ProjectionType& r) {
                std::string row =
                    std::to_string(r.type) + ", " + std::to_string(r.parameterCount) + ", {";
                for (int32_t i = 0; i < r.parameterCount; ++i)
                  row += (i ? ", " : "") + text(r.parameterName[i]);
                return row + "}";
              });
    writeRows("image::Projected", "kProjected", image_.projected, [&](const image::Projected& r) {
      std::string row = std::to_string(r.code) + ", " + text(r.name) + ", " +
                        std::to_string(r.geoCoorSysCode) + ", " + std::to_string(r.projectionType) +
                        ", " + text(r.unitName) + ", " + literal(r.unit) + ", " +
                        std::to_string(r.parameterCount) + ", {";
      for (int32_t i = 0; i < kMaxProjectionParameters; ++i)
        row += (i ? ", " : "") + literal(r.parameter[i]);
      return row + "}, " + literal(r.otherDefinition);
    });
    writeRows("uint32_t", "kProjectedByCode", image_.projectedByCode,
              [](uint32_t row) { return std::to_string(row); });
    writeRows("image::Bucket", "kBuckets", image_.buckets, [](const image::Bucket& r) {
      return std::to_string(r.key) + ", " + std::to_string(r.first) + ", " +
             std::to_string(r.count);
    });
    writeRows("uint32_t", "kBucketRows", image_.bucketRows,
              [](uint32_t row) { return std::to_string(row); });
    writeRows("image::Alias", "kProjectedAliases", image_.projectedAliases,
              [&](const image::Alias& r) { return std::to_string(r.code) + ", " + text(r.name); });
    writeRows("image::About", "kAbouts", image_.abouts, [&](const image::About& r) {
      return std::to_string(r.code) + ", " + literal(r.projected) + ", " + literal(r.esri) + ", " +
             std::to_string(r.authorityCode) + ", " + literal(r.deprecated) + ", " + text(r.name) +
             ", " + literal(r.hasArea) + ", " + text(r.areaName) + ", " + literal(r.south) + ", " +
             literal(r.west) + ", " + literal(r.north) + ", " + literal(r.east);
    });
    writeRows("image::Replacement", "kReplacements", image_.replacements,
              [&](const image::Replacement& r) {
                return std::to_string(r.code) + ", " + literal(r.projected) + ", " +
                       literal(r.esri) + ", " + std::to_string(r.authorityCode) + ", " +
                       text(r.name);
              });
    writeRows("image::OtherName", "kOtherNames", image_.otherNames, [&](const image::OtherName& r) {
      return std::string(literal(r.projected)) + ", " + literal(r.esri) + ", " +
             std::to_string(r.authorityCode) + ", " + text(r.name);
    });
    writeRows("image::SystemName", "kSystemNames", image_.systemNames,
              [&](const image::SystemName& r) {
                return text(r.plain) + ", " + literal(r.projected) + ", " + std::to_string(r.code) +
                       ", " + std::to_string(r.other);
              });
    writeRows("image::Text", "kSources", image_.sources,
              [&](const image::Text& r) { return text(r); });

    out_ << "}  // namespace\n\n"
         << "const CatalogueImage& " << functionName << "();\n"
         << "const CatalogueImage& " << functionName << "() {\n"
         << "  static const CatalogueImage image{\n      kPool,\n";
    for (const auto& [name, size] : arrays_)
      out_ << "      {" << (size ? name : "nullptr") << ", " << size << "},\n";
    out_ << "  };\n  return image;\n}\n\n}  // namespace hostref\n";
  }

 private:
  // Every text of the image, once each, in the new pool.
  void poolEveryText() {
    const auto add = [&](image::Text t) {
      const std::string_view s = image_.text(t);
      if (pooled_.count(s)) return;
      pooled_.emplace(
          s, image::Text{static_cast<uint32_t>(pool_.size()), static_cast<uint32_t>(s.size())});
      pool_ += s;
    };
    for (const auto& r : image_.spheroids) add(r.name);
    for (const auto& r : image_.datums) add(r.name);
    for (const auto& r : image_.datumNames) add(r.plain);
    for (const auto& r : image_.geographic) {
      add(r.name);
      add(r.primeMeridianName);
      add(r.unitAngleName);
    }
    for (const auto& r : image_.projectionTypes)
      for (int32_t i = 0; i < r.parameterCount; ++i) add(r.parameterName[i]);
    for (const auto& r : image_.projected) {
      add(r.name);
      add(r.unitName);
    }
    for (const auto& r : image_.projectedAliases) add(r.name);
    for (const auto& r : image_.abouts) {
      add(r.name);
      add(r.areaName);
    }
    for (const auto& r : image_.replacements) add(r.name);
    for (const auto& r : image_.otherNames) add(r.name);
    for (const auto& r : image_.systemNames) add(r.plain);
    for (const auto& r : image_.sources) add(r);
  }

  // The braces of a text of the new pool.
  std::string text(image::Text t) const {
    const image::Text at = pooled_.at(image_.text(t));
    return "{" + std::to_string(at.at) + ", " + std::to_string(at.length) + "}";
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

  // An array of rows, each the braced fields that rowText gives; scalars and texts stand
  // without braces of their own.
  template <class Row, class RowText>
  void writeRows(const char* type, const char* name, const Rows<Row>& rows, RowText&& rowText) {
    arrays_.emplace_back(name, rows.size);
    if (rows.size == 0) return;
    constexpr bool kBraced = !std::is_scalar_v<Row> && !std::is_same_v<Row, image::Text>;
    out_ << "const " << type << ' ' << name << "[] = {\n";
    for (const Row& row : rows)
      out_ << (kBraced ? "    {" : "    ") << rowText(row) << (kBraced ? "},\n" : ",\n");
    out_ << "};\n\n";
  }

  const CatalogueImage& image_;
  std::ostream& out_;
  std::string pool_;
  std::unordered_map<std::string_view, image::Text> pooled_;
  std::vector<std::pair<std::string, std::size_t>> arrays_;
};

}  // namespace

void writeImageSource(const CatalogueImage& image, std::string_view functionName,
                      std::ostream& out) {
  SourceWriter(image, out).write(functionName);
}

}  // namespace hostref
