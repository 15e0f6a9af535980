// Pieces both the summary and the JSON record are written from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "PrjReadReport.h"
#include "appframework/CString.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace prjimport {

// Each byte as the code point of the same value, so any name gives valid UTF-8. Names in
// files and in the catalogue are Latin-1; this is where they enter the writers.
std::string latin1ToUtf8(std::string_view text);

// The name the projection type's catalogue record gives parameter index, or null when the
// record (or the type's record) has none.
const CString* parameterName(const tagPrjTypeTable* record, std::size_t index);

// The converter's reason, with where to look further when the projection is unknown.
std::string reasonOf(const PrjReadFailure& failure);

// What the catalogue says of the system found, or null.
const hostref::SystemInfo* infoOf(int32_t code, bool projected);

}  // namespace prjimport
