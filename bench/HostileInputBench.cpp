// Time and peak heap of LoadArcPrj on hostile inputs of 1, 4 and 16 MiB, to show that both
// grow no faster than the input. Prints one row per shape; no pass or fail of its own.
#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "ArcPrjConvertor.h"
#include "RepeatedText.h"
#include "SampleWkt.h"
#include "host/PrjBase.h"

// --- Heap accounting: every operator new of the process passes through here. -------------

namespace {

std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

void* allocate(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  heapInUse += size;
  heapPeak = std::max(heapPeak, heapInUse);
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
  heapInUse -= *block;
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

const std::string& kGeogcs = testsupport::kWgs84Geogcs;

using testsupport::repeatToSize;

struct Shape {
  const char* name;
  std::function<std::string(std::size_t)> make;
  bool baseline = false;  // read the bytes once instead of converting them
};

const Shape kShapes[] = {
    // What any reader pays at least: the file's bytes read into memory and each looked at.
    {"baseline: read the bytes once", [](std::size_t n) { return std::string(n, 'a'); }, true},
    {"PROJCS with many UNIT children",
     [](std::size_t n) {
       return repeatToSize("PROJCS[\"x\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"]",
                           ",UNIT[\"Meter\",1.0]", "]", n);
     }},
    {"PROJCS with many PARAMETER children",
     [](std::size_t n) {
       return repeatToSize("PROJCS[\"x\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"]",
                           ",PARAMETER[\"False_Easting\",500000.0]", ",UNIT[\"Meter\",1.0]]", n);
     }},
    {"the same, one PARAMETER a line",
     [](std::size_t n) {
       return repeatToSize("PROJCS[\"x\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"]",
                           ",\nPARAMETER[\"False_Easting\",500000.0]", ",\nUNIT[\"Meter\",1.0]]\n",
                           n);
     }},
    {"PROJCS with many GEOGCS children",
     [](std::size_t n) {
       return repeatToSize("PROJCS[\"x\"", "," + kGeogcs, ",UNIT[\"Meter\",1]]", n);
     }},
    {"one long GEOGCS name",
     [](std::size_t n) {
       return repeatToSize("GEOGCS[\"GCS", "_a",
                           "\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
                           "6378137.0,298.257223563]],UNIT[\"Degree\",0.0174532925199433]]",
                           n);
     }},
    {"one long spheroid name of underscores",
     [](std::size_t n) {
       return repeatToSize("GEOGCS[\"GCS_x\",DATUM[\"D_x\",SPHEROID[\"", "a_",
                           "\",6378137.0,298.257223563]],UNIT[\"Degree\",0.0174532925199433]]", n);
     }},
    {"text without delimiters", [](std::size_t n) { return std::string(n, 'a'); }},
    {"only commas", [](std::size_t n) { return std::string(n, ','); }},
    {"only opening brackets", [](std::size_t n) { return std::string(n, '['); }},
    {"only closing brackets", [](std::size_t n) { return std::string(n, ']'); }},
    {"PROJCS[ then only commas",
     [](std::size_t n) { return "PROJCS[\"x\"" + std::string(n, ','); }},
};

struct Measure {
  double seconds;
  double peakHeapPerByte;
};

Measure measure(const std::string& text, bool baseline) {
  double best = 1e30;
  std::size_t peak = 0;
  for (int run = 0; run < 5; ++run) {
    // A real file, as the host hands over; the page cache keeps it in memory.
    FILE* stream = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), stream);
    std::rewind(stream);
    GeoCoorSys geo;
    PrjCoorSys prj;
    const std::size_t before = heapInUse;
    heapPeak = heapInUse;
    const auto start = std::chrono::steady_clock::now();
    if (baseline) {
      std::vector<char> bytes(text.size());
      const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
      if (got != bytes.size() || std::memchr(bytes.data(), '\x01', got) != nullptr) std::abort();
    } else {
      CStdioFile file(stream, "bench");
      ArcPrjConvertor::LoadArcPrj(geo, prj, file);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::fclose(stream);
    best = std::min(best, took.count());
    peak = std::max(peak, heapPeak - before);
  }
  return {best, static_cast<double>(peak) / static_cast<double>(text.size())};
}

}  // namespace

int main() {
  // Keep freed memory in the process, as a long-running host's heap does, so that the
  // figures show the converter's work rather than the kernel mapping fresh pages.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // What a process makes once, before its first file, is not the file's: the catalogue's
  // tables the converter walks, and what the converter and the lookups keep of them, are
  // made by converting ordinary files first: one found whole, one on a catalogue datum and one
  // read from its numbers.
  for (
      const std::string& warmUp :
      {testsupport::kWgs84Utm32,
       std::string(
           R"w(GEOGCS["Other",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w"),
       std::string(
           R"w(GEOGCS["Other",DATUM["D_Other",SPHEROID["Other",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w")})
    measure(warmUp, false);
  const std::size_t mib = 1 << 20;
  const std::size_t sizes[] = {1 * mib, 4 * mib, 16 * mib};
  std::printf("%-38s %10s %10s %10s %9s %13s\n", "shape", "1 MiB ms", "4 MiB ms", "16 MiB ms",
              "16/1 time", "peak heap/MiB");
  for (const Shape& shape : kShapes) {
    std::vector<Measure> row;
    for (std::size_t size : sizes) row.push_back(measure(shape.make(size), shape.baseline));

    std::printf("%-38s %10.2f %10.2f %10.2f %9.1f %13.2f\n", shape.name, row[0].seconds * 1e3,
                row[1].seconds * 1e3, row[2].seconds * 1e3, row[2].seconds / row[0].seconds,
                std::max({row[0].peakHeapPerByte, row[1].peakHeapPerByte, row[2].peakHeapPerByte}));
  }
  return 0;
}
