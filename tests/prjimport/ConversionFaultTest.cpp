// A second reading cut short by an exception (out of memory, a failing catalogue) leaves
// the file's record saying why it has no rewrite, never a record without one.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "Conversion.h"
#include "hostref/CatalogueCallHook.h"

namespace {

// An ArcInfo keyword file: the converter refuses it, and its second reading looks the datum
// and spheroid up in the catalogue, so a catalogue call can fail inside that reading.
constexpr const char* kKeywordFile =
    "Projection UTM\nZone 47\nDatum WGS84\nUnits METERS\nXshift 500000\nYshift 10000000\n"
    "Parameters\n";

// Makes the n-th catalogue call from now throw what raise throws.
template <typename Raise>
void failCatalogueCall(int n, Raise raise) {
  hostref::setCatalogueCallHook([n, raise, calls = 0](const char*) mutable {
    if (calls++ == n) raise();
  });
}

struct HookReset {
  ~HookReset() { hostref::setCatalogueCallHook(nullptr); }
};

TEST(ConversionFaults, ASecondReadingCutShortSaysWhy) {
  const prjimport::Conversion plain = prjimport::convertText("utm.prj", kKeywordFile);
  ASSERT_FALSE(plain.ok);
  ASSERT_TRUE(plain.rewritten && plain.rewritten->ok) << "the keyword file's rewrite converts";

  struct Case {
    const char* what;
    void (*raise)();
    const char* reason;
  };
  const Case cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "the second reading ran out of memory"},
      {"another error", [] { throw std::runtime_error("catalogue gone"); },
       "the second reading stopped on an error: catalogue gone"},
  };
  for (const Case& c : cases) {
    HookReset reset;
    int stoppedInSecondReading = 0;
    for (int n = 0; n < 200; ++n) {
      failCatalogueCall(n, c.raise);
      const prjimport::Conversion result = prjimport::convertText("utm.prj", kKeywordFile);
      hostref::setCatalogueCallHook(nullptr);
      if (result.ok || result.error) continue;
      // Every outcome of a refused file says what became of its second reading.
      ASSERT_TRUE(result.rewrite.has_value()) << c.what << ", call " << n;
      if (result.rewrite->notWritten == c.reason) {
        ++stoppedInSecondReading;
        EXPECT_TRUE(result.rewrite->text.empty()) << c.what << ", call " << n;
        EXPECT_FALSE(result.rewritten) << c.what << ", call " << n;
        EXPECT_FALSE(result.claim) << c.what << ", call " << n;
      }
    }
    EXPECT_GT(stoppedInSecondReading, 0) << c.what << ": no call of the second reading failed";
  }
}

}  // namespace
