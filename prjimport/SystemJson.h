// The members every JSON listing of a catalogue system starts with.
#pragma once

#include "JsonWriter.h"
#include "hostref/Catalogue.h"

namespace prjimport {

// Opens a system's object and writes its authority, code, name (Latin-1) and deprecated
// members; the caller adds the rest and closes it.
void beginSystemObject(JsonWriter& json, const hostref::SystemInfo& info);

}  // namespace prjimport
