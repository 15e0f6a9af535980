// Conversions on several threads at once. Each thread keeps its own indexes of the
// catalogue's tables and its own reason log, and the host's lazily made records are shared
// behind a lock; built with -DPRJ_SANITIZE_THREAD=ON, ThreadSanitizer reports any access
// between threads that nothing orders. In every build each answer must be the one a single
// thread gets.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "AtOnce.h"
#include "Conversions.h"
#include "Fixtures.h"

namespace {

constexpr int kThreads = 8;

// What a test compares of one reporting conversion.
struct Outcome {
  bool ok = false;
  int code = 0;
  std::string reason;
};

Outcome outcomeOf(const std::string& text) {
  const testsupport::Reported r = testsupport::reportText(text);
  return {r.ok, r.prj.getTavrixCode(), r.report.failure ? r.report.failure->reason : ""};
}

// The corpus's strings, and a broken copy of every tenth, so that the threads fail as well
// as convert.
std::vector<std::string> sampleTexts() {
  std::vector<std::string> texts;
  std::istringstream lines(testsupport::fixtureText("esri-corpus.tsv"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t wkt = line.rfind('\t');
    texts.push_back(line.substr(wkt + 1));
    if (texts.size() % 10 == 0) texts.push_back(texts.back().substr(0, texts.back().size() / 2));
  }
  return texts;
}

// Threads start together, each walking the sample from its own offset, so that a system's
// first conversion on one thread meets another thread's making the same records.
TEST(ConversionParallel, ThreadsConvertingAtOnceGetTheAnswersOfOne) {
  const std::vector<std::string> texts = sampleTexts();
  ASSERT_GT(texts.size(), 100u);
  std::vector<std::vector<Outcome>> outcomes(kThreads, std::vector<Outcome>(texts.size()));
  testsupport::runAtOnce(kThreads, texts.size(), [&](int t, std::size_t i, std::size_t) {
    outcomes[static_cast<std::size_t>(t)][i] = outcomeOf(texts[i]);
  });

  std::size_t converted = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    const Outcome alone = outcomeOf(texts[i]);
    converted += alone.ok ? 1 : 0;
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_EQ(outcomes[t][i].ok, alone.ok);
      EXPECT_EQ(outcomes[t][i].code, alone.code);
      EXPECT_EQ(outcomes[t][i].reason, alone.reason);
    }
  }
  // Both kinds of answer were given on every thread.
  EXPECT_GT(converted, 0u);
  EXPECT_LT(converted, texts.size());
}

}  // namespace
