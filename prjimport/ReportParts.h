// Pieces both the summary and the JSON record are written from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Conversion.h"
#include "PrjReadReport.h"
#include "appframework/CString.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "prjcommon/ShownText.h"

namespace prjimport {

// Each byte as the code point of the same value, so any name gives valid UTF-8. Names in
// files and in the catalogue are Latin-1; this is where they enter the writers.
std::string latin1ToUtf8(std::string_view text);

using prjcommon::utf8SequenceAt;

// Whether every byte of text is part of a valid UTF-8 sequence.
bool isUtf8(std::string_view text);

// text with each byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string utf8Replaced(std::string_view text);

using prjcommon::shownText;

// A name from a file or the catalogue (Latin-1) as the summary shows it: see shownText.
std::string shownName(std::string_view latin1);

// Each byte as two lower-case hexadecimal digits.
std::string hexOf(std::string_view bytes);

// The name the projection type's catalogue record gives parameter index, or null when the
// record (or the type's record) has none.
const CString* parameterName(const tagPrjTypeTable* record, std::size_t index);

// The converter's reason, with where to look further when the projection is unknown.
std::string reasonOf(const PrjReadFailure& failure);

// Why a file that was read did not convert, as its headline says it: what its format is when
// the second reading knows it as one the converter does not read, else the converter's reason.
std::string headlineReasonOf(const Conversion& conversion, const PrjReadFailure& failure);

// What the catalogue says of the system found, or null.
const hostref::SystemInfo* infoOf(int32_t code, bool projected);

// What the catalogue says of the system a conversion found, or null when it found none.
const hostref::SystemInfo* systemFound(const Conversion& conversion);

// How a file's conversion went, as the tally and the tables count it.
enum class FileStatus { Converted, NotConverted, Unreadable };
FileStatus statusOf(const Conversion& conversion);
// "converted", "not converted" or "unreadable".
const char* statusName(FileStatus status);

}  // namespace prjimport
