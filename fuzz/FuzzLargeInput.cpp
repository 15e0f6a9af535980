// libFuzzer target: a small input made large (see support/Expansion.h), so that what only
// large files reach is run: the size limit of an input, the refills of the whole-file
// reader and of the framework's file buffer, the WKT tree's node limit. The text is read
// whole from a pipe or a file by path as the tool reads an input, and must come back whole
// or as the limit's error; it is converted from memory and from a file by path, with the
// same answer and the same place for a refusal; the tool's conversion of it names only
// places of the input and keeps no more memory than a few times the input's size.
#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ArcPrjConvertor.h"
#include "ResetState.h"
#include "TextInput.h"
#include "WholeFile.h"
#include "support/DescriptorFile.h"
#include "support/Expansion.h"
#include "support/Lines.h"
#include "support/Property.h"
#include "support/RewritePlaces.h"
#include "support/SameObjects.h"

namespace {

using fuzzsupport::require;

// Most memory a conversion may keep: a few times its input, and room for the catalogue
// records and reasons any file may be given.
std::size_t mostKeptBytes(std::size_t inputBytes) {
  return 16 * inputBytes + (std::size_t{4} << 20);
}

struct Reading {
  bool ok = false;
  GeoCoorSys geo;
  PrjCoorSys prj;
  PrjReadReport report;
};

void convert(Reading& reading, CStdioFile& file) {
  reading.ok = ArcPrjConvertor::LoadArcPrj(reading.geo, reading.prj, file, reading.report);
  require(reading.ok || (testsupport::isReset(reading.geo) && testsupport::isReset(reading.prj)),
          "false-result-resets-objects");
}

bool sameFailure(const PrjReadReport& a, const PrjReadReport& b) {
  if (a.failure.has_value() != b.failure.has_value()) return false;
  return !a.failure ||
         (a.failure->line == b.failure->line && a.failure->column == b.failure->column &&
          a.failure->reason == b.failure->reason);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fuzzsupport::Expansion expansion =
      fuzzsupport::expand(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string& text = expansion.text;
  const bool fromPipe = (data[0] & 0x40u) != 0;

  {
    // Read whole as the tool reads an input: all of it, or the limit's error.
    const fuzzsupport::DescriptorFile descriptor(
        text, fromPipe ? fuzzsupport::FileKind::Pipe : fuzzsupport::FileKind::Regular);
    prjimport::WholeFile whole;
    prjimport::readWholeFile(whole, descriptor.path(), expansion.maxBytes,
                             prjimport::FolderReading::Tell);
    if (text.size() <= expansion.maxBytes) {
      require(!whole.error && !whole.folder && whole.bytes == text, "whole-file-read-whole",
              whole.error.value_or(""));
    } else {
      require(whole.error == prjimport::tooLargeError(expansion.maxBytes) && whole.bytes.empty(),
              "whole-file-limit", whole.error.value_or("no error"));
    }
  }

  Reading fromMemory;
  {
    CStdioFile file(text, "fuzz input");
    convert(fromMemory, file);
  }
  Reading fromFile;
  {
    const fuzzsupport::DescriptorFile descriptor(text, fuzzsupport::FileKind::Regular);
    CStdioFile file;
    if (!file.Open(descriptor.path().c_str())) std::abort();
    convert(fromFile, file);
    file.Close();
  }
  require(fromFile.ok == fromMemory.ok && sameFailure(fromFile.report, fromMemory.report) &&
              fuzzsupport::sameObjects(fromFile.geo, fromMemory.geo) &&
              fuzzsupport::sameObjects(fromFile.prj, fromMemory.prj),
          "same-answer-from-a-file");
  if (fromMemory.report.failure)
    require(
        fuzzsupport::placeInside(fuzzsupport::lineLengths(text), fromMemory.report.failure->line,
                                 fromMemory.report.failure->column),
        "failure-place", fromMemory.report.failure->reason);

  const std::size_t before = __sanitizer_get_current_allocated_bytes();
  const prjimport::Conversion conversion =
      prjimport::convertWithin("fuzz input", text, expansion.maxBytes);
  // What the conversion keeps beyond what was allocated before it; it may also have freed
  // memory it held from an earlier input, which leaves less allocated than before.
  const std::size_t after = __sanitizer_get_current_allocated_bytes();
  const std::size_t kept = after > before ? after - before : 0;
  require(kept <= mostKeptBytes(text.size()), "conversion-memory-bounded",
          std::to_string(kept) + " bytes kept for " + std::to_string(text.size()));
  if (text.size() > expansion.maxBytes) {
    require(conversion.error == prjimport::tooLargeError(expansion.maxBytes), "conversion-limit");
    return 0;
  }
  if (conversion.rewrite) {
    const fuzzsupport::RewritePlaces places(text);
    for (const prjimport::RewriteChange& change : conversion.rewrite->changes)
      require(places.inside(change.place), "change-place-inside-input", change.change);
  }
  return 0;
}
