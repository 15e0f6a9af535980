// Time per file to convert and identify the committed corpus of ESRI strings with the
// embedded catalogue, beside the least any reader pays (reading the bytes once) and, when
// built with PROJ, PROJ parsing and identifying the same strings against EPSG.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ArcPrjConvertor.h"
#include "host/PrjBase.h"

#ifdef HAVE_PROJ
#include <proj.h>
#endif

namespace {

std::vector<std::string> corpus() {
  std::ifstream in(CORPUS_PATH);
  std::vector<std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    texts.push_back(line.substr(line.rfind('\t') + 1));  // the WKT is the last field
  }
  if (texts.empty()) {
    std::fprintf(stderr, "no corpus at %s\n", CORPUS_PATH);
    std::exit(1);
  }
  return texts;
}

// Seconds per file of work over all texts: the best of several passes, each pass repeated
// until it has run for at least minSeconds.
double secondsPerFile(const std::vector<std::string>& texts,
                      const std::function<void(const std::string&)>& work, double minSeconds) {
  double best = 1e30;
  for (int pass = 0; pass < 3; ++pass) {
    std::size_t files = 0;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double> took{};
    do {
      for (const std::string& text : texts) work(text);
      files += texts.size();
      took = std::chrono::steady_clock::now() - start;
    } while (took.count() < minSeconds);
    best = std::min(best, took.count() / static_cast<double>(files));
  }
  return best;
}

volatile std::size_t sink;  // keeps the work from being optimised away

void readBytesOnce(const std::string& text) {
  FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  char buffer[1 << 12];
  std::size_t n, sum = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
    sum += static_cast<std::size_t>(std::memchr(buffer, '[', n) != nullptr) + n;
  std::fclose(stream);
  sink = sum;
}

int convertAndIdentifyCount = 0;

void convertAndIdentify(const std::string& text) {
  FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  GeoCoorSys geo;
  PrjCoorSys prj;
  {
    CStdioFile file(stream, "corpus");
    if (ArcPrjConvertor::LoadArcPrj(geo, prj, file) && prj.getTavrixCode() != -1)
      ++convertAndIdentifyCount;
  }
  std::fclose(stream);
}

// The same with the reporting call, which records why a file did not convert.
void convertAndIdentifyReporting(const std::string& text) {
  FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  GeoCoorSys geo;
  PrjCoorSys prj;
  PrjReadReport report;
  {
    CStdioFile file(stream, "corpus");
    if (ArcPrjConvertor::LoadArcPrj(geo, prj, file, report) && prj.getTavrixCode() != -1)
      ++convertAndIdentifyCount;
  }
  std::fclose(stream);
}

#ifdef HAVE_PROJ
PJ_CONTEXT* projContext = nullptr;
int projIdentifiedCount = 0;

void projParseAndIdentify(const std::string& text) {
  PJ* crs = proj_create_from_wkt(projContext, text.c_str(), nullptr, nullptr, nullptr);
  if (crs == nullptr) return;
  int* confidence = nullptr;
  PJ_OBJ_LIST* candidates = proj_identify(projContext, crs, "EPSG", nullptr, &confidence);
  if (candidates != nullptr && proj_list_get_count(candidates) > 0) ++projIdentifiedCount;
  proj_int_list_destroy(confidence);
  proj_list_destroy(candidates);
  proj_destroy(crs);
}
#endif

}  // namespace

int main() {
  const std::vector<std::string> texts = corpus();
  PrjBase::getInstance();  // the catalogue is loaded once, before any file
  std::printf("%zu ESRI strings of the committed corpus\n", texts.size());

  const double baseline = secondsPerFile(texts, readBytesOnce, 0.5);
  std::printf("%-44s %10.2f us/file\n", "read the bytes once", baseline * 1e6);

  const double ours = secondsPerFile(texts, convertAndIdentify, 1.0);
  std::printf("%-44s %10.2f us/file  (%.1f x reading the bytes)\n",
              "LoadArcPrj, identification included", ours * 1e6, ours / baseline);
  convertAndIdentifyCount = 0;
  for (const std::string& text : texts) convertAndIdentify(text);
  std::printf("  identified %d of %zu (the others use projections outside the name table)\n",
              convertAndIdentifyCount, texts.size());
  const double reporting = secondsPerFile(texts, convertAndIdentifyReporting, 1.0);
  std::printf("%-44s %10.2f us/file  (%.1f x reading the bytes)\n",
              "  the same, with the reason of a false result", reporting * 1e6,
              reporting / baseline);

#ifdef HAVE_PROJ
  projContext = proj_context_create();
  const double proj = secondsPerFile(texts, projParseAndIdentify, 2.0);
  std::printf("%-44s %10.2f us/file\n", "PROJ proj_create_from_wkt + proj_identify", proj * 1e6);
  projIdentifiedCount = 0;
  for (const std::string& text : texts) projParseAndIdentify(text);
  std::printf("  identified %d of %zu (with at least one EPSG candidate)\n", projIdentifiedCount,
              texts.size());
  std::printf("PROJ / LoadArcPrj: %.1f times\n", proj / ours);
  proj_context_destroy(projContext);
#else
  std::printf("PROJ comparison skipped: built without PROJ (install libproj-dev)\n");
#endif
  return 0;
}
