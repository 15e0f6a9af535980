// libFuzzer target: any bytes, as a file, through LoadArcPrj with the embedded catalogue,
// read as the host reads a file: from memory, from a stream without a descriptor, and by
// path from a real descriptor (a regular file, or a pipe that gives its bytes as they come).
// Every way must give the same answer and leave the same objects; after every call a false
// result must have left both objects reset. A crash, a leak, a sanitizer report or a hang is
// a finding too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ArcPrjConvertor.h"
#include "ResetState.h"
#include "support/DescriptorFile.h"
#include "support/Property.h"
#include "support/SameObjects.h"

namespace {

using fuzzsupport::require;

struct Reading {
  bool ok = false;
  GeoCoorSys geo;
  PrjCoorSys prj;
};

void convert(Reading& reading, CStdioFile& file) {
  reading.ok = ArcPrjConvertor::LoadArcPrj(reading.geo, reading.prj, file);
  require(reading.ok || (testsupport::isReset(reading.geo) && testsupport::isReset(reading.prj)),
          "false-result-resets-objects");
}

// The ways other than memory, taken in turn by the input's length and first byte, so that
// every input of a corpus is read each way as the corpus runs.
enum class Way { Stream, RegularFile, Pipe };

Way wayOf(std::string_view text) {
  const std::size_t pick = text.size() + (text.empty() ? 0 : static_cast<unsigned char>(text[0]));
  return static_cast<Way>(pick % 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Reading fromMemory;
  {
    CStdioFile file(text, "fuzz input");
    convert(fromMemory, file);
  }
  Reading other;
  const Way way = wayOf(text);
  if (way == Way::Stream) {
    // fmemopen refuses an empty buffer; an empty file reads as /dev/null does.
    FILE* stream =
        size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
    if (stream == nullptr) std::abort();
    {
      CStdioFile file(stream, "fuzz input");
      convert(other, file);
    }
    std::fclose(stream);
  } else {
    const fuzzsupport::DescriptorFile descriptor(
        text, way == Way::Pipe ? fuzzsupport::FileKind::Pipe : fuzzsupport::FileKind::Regular);
    CStdioFile file;
    if (!file.Open(descriptor.path().c_str())) std::abort();
    convert(other, file);
    file.Close();
  }
  require(other.ok == fromMemory.ok && fuzzsupport::sameObjects(other.geo, fromMemory.geo) &&
              fuzzsupport::sameObjects(other.prj, fromMemory.prj),
          "same-answer-from-a-descriptor");
  return 0;
}
