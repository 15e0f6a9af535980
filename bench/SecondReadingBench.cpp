// Time of the second reading on hostile inputs of 1, 4 and 16 MiB that the converter rejects,
// to show that it grows no faster than the input. Prints one row per shape; no pass or fail
// of its own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Conversion.h"
#include "RepeatedText.h"
#include "SampleWkt.h"
#include "host/PrjBase.h"

namespace {

const std::string& kGeogcs = testsupport::kWgs84Geogcs;

using testsupport::repeatToSize;

struct Shape {
  const char* name;
  std::function<std::string(std::size_t)> make;
};

// Each entry builds its text from an opening, a piece to repeat, a closing and the wanted size, so
// that one construct dominates the input at every size.
const Shape kShapes[] = {
    {"PROJCS with many AXIS children",
     [](std::size_t n) {
       return repeatToSize("PROJCS[\"x\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"]",
                           ",AXIS[\"Easting\",EAST]", ",UNIT[\"Meter\",1.0]]", n);
     }},
    {"many PARAMETER with AUTHORITY, a line each",
     [](std::size_t n) {
       return repeatToSize("PROJCS[\"x\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"]",
                           ",\n  PARAMETER[\"false_easting\", 0, AUTHORITY[\"EPSG\",\"8806\"]]",
                           ",UNIT[\"Meter\",1.0],AXIS[\"x\",EAST]]", n);
     }},
    {"one long name of commas",
     [](std::size_t n) {
       return repeatToSize("GEOGCS[\"GCS", ",",
                           "\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
                           "6378137.0,298.257223563]],UNIT[\"Degree\",0.0174532925199433],"
                           "AXIS[\"Lat\",NORTH]]",
                           n);
     }},
    {"many VERTCS after the root",
     [](std::size_t n) {
       // The GEOGCS root is already closed before the first VERTCS, so the repeated pieces stand
       // beside it rather than inside, and no closing text is needed.
       return repeatToSize(
           "GEOGCS[\"GCS_x\",DATUM[\"D_x\",SPHEROID[\"x\",6378137.0,298.3]],"
           "UNIT[\"Degree\",0.0174532925199433],AXIS[\"Lat\",NORTH]]",
           "VERTCS[\"v\",VDATUM[\"d\"],UNIT[\"Meter\",1.0]]", "", n);
     }},
    {"nesting to the limit, repeated",
     [](std::size_t n) {
       // The fourteen brackets from A to N, within that of PROJCS, make fifteen levels.
       return repeatToSize("PROJCS[\"x\"", ",A[B[C[D[E[F[G[H[I[J[K[L[M[N[1]]]]]]]]]]]]]]", "]", n);
     }},
    {"opening brackets beyond the limit",
     [](std::size_t n) { return repeatToSize("", "A[", "", n); }},
    {"a quote never closed", [](std::size_t n) { return repeatToSize("PROJCS[\"", "x", "", n); }},
};

// Takes the fastest of three runs, since interruptions by other work can only lengthen a run. The
// clock is read before c is destroyed, so freeing the result is not counted.
double seconds(const std::string& text) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const prjimport::Conversion c = prjimport::convertText("bench", text);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // A shape that converts does not show what this bench is after, so it is reported on stderr,
    // apart from the table; its time still counts.
    if (c.ok) std::fprintf(stderr, "a hostile shape converted as written\n");
    best = std::min(best, took.count());
  }
  return best;
}

}  // namespace

int main() {
  PrjBase::getInstance();  // the catalogue is loaded once, before any file
  const std::size_t mib = 1 << 20;
  std::printf("%-44s %10s %10s %10s %9s\n", "shape (both readings)", "1 MiB ms", "4 MiB ms",
              "16 MiB ms", "16/1 time");
  for (const Shape& shape : kShapes) {
    std::vector<double> row;
    // Each text is built before seconds starts its clock and is freed before the next is made, so
    // just one large input exists at a time.
    for (std::size_t size : {1 * mib, 4 * mib, 16 * mib}) row.push_back(seconds(shape.make(size)));
    // The last column divides the 16 MiB time by the 1 MiB time: 2 ms and 32 ms give 16.0, which
    // is linear growth, while quadratic growth would give about 256.
    std::printf("%-44s %10.2f %10.2f %10.2f %9.1f\n", shape.name, row[0] * 1e3, row[1] * 1e3,
                row[2] * 1e3, row[2] / row[0]);
  }
  return 0;
}
