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

const hostref::SystemInfo* infoOf(int32_t code, bool projected) {
  if (code == TavrixCode::Undefined) return nullptr;
  return hostref::systemInfo(PrjBase::getInstance().GetContents(), code, projected);
}

}  // namespace prjimport
