// libFuzzer target: any bytes through the second reading, then the whole conversion of a
// rejected file. What the writer writes must read again as WKT and be its own rewrite; a
// crash, a leak, a sanitizer report or a hang is a finding too.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Conversion.h"
#include "rewrite/SecondReading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<prjimport::EsriRewrite> rewrite = prjimport::secondReading(text);
  if (rewrite && !rewrite->notWritten) {
    // ESRI's form is a fixed point: writing the written text again changes nothing.
    const std::optional<prjimport::EsriRewrite> again = prjimport::secondReading(rewrite->text);
    if (!again || again->notWritten || again->text != rewrite->text) std::abort();
  }
  const prjimport::Conversion conversion = prjimport::convertText("fuzz input", text);
  // A second answer belongs only to a file that was read and did not convert.
  if (conversion.rewrite && (conversion.ok || conversion.error)) std::abort();
  if (conversion.rewritten && (!conversion.rewrite || conversion.rewrite->notWritten)) std::abort();
  return 0;
}
