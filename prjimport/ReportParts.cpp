#include "ReportParts.h"

#include <algorithm>

#include "host/ReservedCodes.h"

namespace prjimport {

std::string latin1ToUtf8(std::string_view text) {
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(text);
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

std::size_t utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  if (first < 0x80) return 1;
  std::size_t length;
  unsigned char least = 0x80, most = 0xBF;  // the bounds of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) least = 0xA0;  // not overlong
    if (first == 0xED) most = 0x9F;   // not a surrogate
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) least = 0x90;  // not overlong
    if (first == 0xF4) most = 0x8F;   // not above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < least || byte(at + 1) > most) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  return length;
}

bool isUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // Paths are mostly ASCII: a run of it is passed over byte by byte.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = utf8SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string utf8Replaced(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8SequenceAt(text, at);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++at;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

std::string shownText(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto escape = [&](const char* prefix, unsigned char value) {
    out += prefix;
    out += kHex[value >> 4];
    out += kHex[value & 0xF];
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = utf8SequenceAt(text, at);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
      // A byte of no UTF-8 sequence, or another control.
      escape("\\x", byte);
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      // A C1 control (U+0080 to U+009F), which some terminals obey as they obey ESC.
      escape("\\u00", static_cast<unsigned char>(text[at + 1]));
    } else {
      out.append(text, at, length);
    }
    at += length == 0 ? 1 : length;
  }
  return out;
}

std::string shownName(std::string_view latin1) { return shownText(latin1ToUtf8(latin1)); }

std::string hexOf(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

const CString* parameterName(const tagPrjTypeTable* record, std::size_t index) {
  if (record == nullptr || index >= static_cast<std::size_t>(record->parameterCount))
    return nullptr;
  return &record->parameterName[index];
}

std::string reasonOf(const PrjReadFailure& failure) {
  if (failure.kind == PrjReadFailure::Kind::UnknownProjection)
    return failure.reason + " (prjimport --projections lists them)";
  return failure.reason;
}

std::string headlineReasonOf(const Conversion& conversion, const PrjReadFailure& failure) {
  if (conversion.arcInfoKeywords)
    return "the file is in ArcInfo's keyword format, which the host's converter does not read";
  return reasonOf(failure);
}

const hostref::SystemInfo* infoOf(int32_t code, bool projected) {
  if (code == TavrixCode::Undefined) return nullptr;
  return hostref::systemInfo(PrjBase::getInstance().GetContents(), code, projected);
}

const hostref::SystemInfo* systemFound(const Conversion& conversion) {
  if (!conversion.ok) return nullptr;
  return infoOf(conversion.projected.getTavrixCode(), holdsProjectedSystem(conversion.projected));
}

FileStatus statusOf(const Conversion& conversion) {
  if (conversion.error) return FileStatus::Unreadable;
  return conversion.ok ? FileStatus::Converted : FileStatus::NotConverted;
}

const char* statusName(FileStatus status) {
  switch (status) {
    case FileStatus::Converted:
      return "converted";
    case FileStatus::NotConverted:
      return "not converted";
    case FileStatus::Unreadable:
      return "unreadable";
  }
  return "unreadable";
}

}  // namespace prjimport
