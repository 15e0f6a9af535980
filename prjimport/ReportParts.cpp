/*
 * Small conversions shared by the report writers, in two groups. The text functions turn bytes of
 * unknown or Latin-1 encoding into valid UTF-8 or hexadecimal. The others take a conversion or one
 * of its parts and give a reason, a catalogue entry or a status, with null standing for nothing
 * known.
 */
#include "ReportParts.h"

#include <algorithm>

#include "host/ReservedCodes.h"

namespace prjimport {

std::string latin1ToUtf8(std::string_view text) {
  // Pure ASCII is the same in both encodings, so it is copied without the loop.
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
      // A byte from 0x80 up becomes two: its top two bits go into the lead byte and its low six
      // into the next. 0xE9 gives 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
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
      // Moves on by a single byte, so a valid character right after a broken one is kept. The
      // three-byte replacement can make the result longer than the space reserved.
      ++at;
    } else {
      out.append(text, at, length);
      at += length;
    }
  }
  return out;
}

std::string shownName(std::string_view latin1) { return shownText(latin1ToUtf8(latin1)); }

std::string hexOf(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * bytes.size());
  for (const char c : bytes) {
    // char may be signed, and then a byte such as 0xE9 would shift to a negative index into kHex;
    // as unsigned it gives "e9".
    const auto byte = static_cast<unsigned char>(c);
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
  return out;
}

const CString* parameterName(const tagPrjTypeTable* record, std::size_t index) {
  // A null record is allowed, so callers can pass a failed lookup straight on; the summary then
  // prints the position, "#4" for index 3.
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
  // Takes precedence over the failure's own reason, which is not shown in this case.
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
  // Tested first, so a conversion that carries an error counts as unreadable whatever ok says.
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
