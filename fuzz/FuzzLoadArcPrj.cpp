// libFuzzer target: any bytes, as a file, through LoadArcPrj with the embedded catalogue.
// After every call a false result must have left both objects reset; a crash, a leak, a
// sanitizer report or a hang is a finding too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ArcPrjConvertor.h"
#include "ResetState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // fmemopen refuses an empty buffer; an empty file reads as /dev/null does.
  FILE* stream =
      size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
  if (stream == nullptr) std::abort();
  GeoCoorSys geo;
  PrjCoorSys prj;
  bool ok = false;
  {
    CStdioFile file(stream, "fuzz input");
    ok = ArcPrjConvertor::LoadArcPrj(geo, prj, file);
  }
  std::fclose(stream);
  if (!ok && !(testsupport::isReset(geo) && testsupport::isReset(prj))) std::abort();
  return 0;
}
