// Faults raised by the host's catalogue reach the caller, and both objects are reset
// whenever they do. (A text file failing mid-read: ConverterEntryTest.)
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "ArcPrjConvertor.h"
#include "Printers.h"
#include "ResetState.h"
#include "SampleWkt.h"
#include "TextFile.h"
#include "hostref/CatalogueCallHook.h"

namespace {

struct InjectedFault : std::runtime_error {
  InjectedFault() : std::runtime_error("injected catalogue fault") {}
};

// Makes the n-th catalogue call from now on throw, counting from 0.
class FailingCatalogueCall {
 public:
  explicit FailingCatalogueCall(int n, bool outOfMemory = false) {
    hostref::setCatalogueCallHook([n, outOfMemory, calls = 0](const char*) mutable {
      if (calls++ != n) return;
      if (outOfMemory) throw std::bad_alloc();
      throw InjectedFault();
    });
  }
  FailingCatalogueCall(const FailingCatalogueCall&) = delete;
  FailingCatalogueCall& operator=(const FailingCatalogueCall&) = delete;
  ~FailingCatalogueCall() { hostref::setCatalogueCallHook(nullptr); }
};

const char* const kFiles[] = {
    // found whole in the catalogue, inside a PROJCS
    testsupport::kWgs84Utm32.c_str(),
    // element by element: catalogue datum, then a PROJCS around it
    "PROJCS[\"Mine\",GEOGCS[\"GCS_Mine\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
    "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Mercator\"],UNIT[\"Meter\",1.0]]",
    // element by element with a spheroid from the catalogue, a GEOGCS root
    "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
    // numbers from the file
    "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"Mine\",6378000.0,300.0]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
};

TEST(Faults, EveryCatalogueCallThatThrowsResetsBothObjects) {
  for (const char* text : kFiles) {
    SCOPED_TRACE(text);
    for (bool outOfMemory : {false, true}) {
      SCOPED_TRACE(outOfMemory ? "out of memory" : "injected fault");
      int failedCalls = 0;
      for (int n = 0;; ++n) {
        FailingCatalogueCall fault(n, outOfMemory);
        testsupport::TextFile file(text);
        GeoCoorSys geo;
        PrjCoorSys prj;
        bool threw = false;
        try {
          EXPECT_TRUE(ArcPrjConvertor::LoadArcPrj(geo, prj, file.file())) << text;
        } catch (const InjectedFault&) {
          threw = !outOfMemory;
        } catch (const std::bad_alloc&) {
          threw = outOfMemory;
        }
        if (!threw) break;  // the n-th call was never made: the conversion ran to its end
        ++failedCalls;
        EXPECT_TRUE(testsupport::isReset(geo)) << text << " call " << n;
        EXPECT_TRUE(testsupport::isReset(prj)) << text << " call " << n;
      }
      EXPECT_GE(failedCalls, 2) << text;
    }
  }
}

}  // namespace
