// A file's answer as every output puts it first: the system found, whichever reading found
// it, and how; or, when nothing names a system, why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Conversion.h"
#include "hostref/Catalogue.h"
#include "hostref/UnheldSystems.h"

namespace prjimport {

// How a file was answered, best first.
enum class AnswerKind {
  AsWritten,       // the file converted and names a catalogue system
  AfterRewriting,  // only its rewrite into ESRI's form converted, and names a system
  HostCannotHold,  // a catalogue system of a projection the host has no type for
  WithoutCode,     // a reading converted, but no catalogue system matches
  NotConverted,    // read, but no reading converted or named a system
  Unreadable,      // the file could not be read
};

struct Answer {
  AnswerKind kind = AnswerKind::Unreadable;
  // The reading that converted (the file or its rewrite), for AsWritten, AfterRewriting and
  // WithoutCode; null otherwise. Owned by the conversion.
  const Conversion* reading = nullptr;
  // The system named, for AsWritten, AfterRewriting and HostCannotHold; null otherwise.
  const hostref::SystemInfo* system = nullptr;
  // The system the host cannot hold, for HostCannotHold; null otherwise.
  const hostref::UnheldSystem* unheld = nullptr;
  // Whether the answer stands on the rewrite rather than on the file as written.
  bool rewritten = false;
};

// The best answer of a conversion; its pointers live as long as the conversion.
Answer answerOf(const Conversion& conversion);

// "as written", "after rewriting", "host cannot hold", "without a code", "not converted" or
// "unreadable": how the tables and JSON name the kind.
const char* answerKindName(AnswerKind kind);

// The warnings the summary shows of the answer, in its order: of the reading that converted
// (and the file's claim, when it disagrees), then of the shapefile's data.
std::vector<std::string> answerWarnings(const Conversion& conversion);

// Whether a file needs a look: no system named, a warning, a rewrite, or a system the host
// cannot hold.
bool needsLook(const Conversion& conversion);

// "3 changes", "1 change": the rewrite's count as the headline says it.
std::string changesText(std::size_t count);

}  // namespace prjimport
