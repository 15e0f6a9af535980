// Every answer of the tool over a large set of files, against the answers committed in
// tests/fixtures/same-answers/: the identification corpus, the mix of files as users meet
// them, mutants of the corpus made here, the fuzzer's seeds and the shipped examples. A change
// that alters any record, summary or JSON, shows here with the file it concerns; a change
// meant to alter answers regenerates the expected output (see writeExpected) and shows
// what moved in the diff.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "WktVariants.h"

namespace {

// The strings of a TSV fixture: the field at column (0-based) of every line that is no
// comment.
std::vector<std::string> fieldsOf(const std::string& fixture, std::size_t column) {
  std::vector<std::string> values;
  std::istringstream lines(testsupport::fixtureText(fixture));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t start = 0;
    for (std::size_t i = 0; i < column && start != std::string::npos; ++i) {
      start = line.find('\t', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) continue;
    values.push_back(line.substr(start, line.find('\t', start) - start));
  }
  return values;
}

// Texts that users' edits, broken transfers and other writers make of a valid string:
// cut short, a digit changed, a quote or a bracket lost, laid out over lines, numbers
// rounded. Deterministic, so that the committed answers stay valid.
std::vector<std::string> mutantsOf(const std::string& wkt) {
  std::vector<std::string> mutants;
  mutants.push_back(wkt.substr(0, wkt.size() / 3));
  mutants.push_back(wkt.substr(0, wkt.size() * 2 / 3));
  std::string digit = wkt;
  const std::size_t lastDigit = digit.find_last_of("123456789");
  if (lastDigit != std::string::npos) digit[lastDigit] = digit[lastDigit] == '9' ? '1' : '9';
  mutants.push_back(digit);
  std::string quote = wkt;
  const std::size_t secondQuote = quote.find('"', quote.find('"') + 1);
  if (secondQuote != std::string::npos) quote.erase(secondQuote, 1);
  mutants.push_back(quote);
  std::string bracket = wkt;
  const std::size_t firstClose = bracket.find(']');
  if (firstClose != std::string::npos) bracket.erase(firstClose, 1);
  mutants.push_back(bracket);
  mutants.push_back(testsupport::prettyPrinted(wkt));
  mutants.push_back(testsupport::numbersRounded(wkt, 6));
  return mutants;
}

// The files of a folder, sorted.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes every input of the comparison into the folder, under a name that tells its set.
void writeInputs(testsupport::ScratchFolder& scratch) {
  char name[64];
  const std::vector<std::string> corpus = fieldsOf("esri-corpus.tsv", 3);
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    std::snprintf(name, sizeof name, "corpus/%05zu.prj", i + 1);
    scratch.write(name, corpus[i]);
  }
  const std::vector<std::string> mix = fieldsOf("real-mix.tsv", 1);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    std::snprintf(name, sizeof name, "mix/%05zu.prj", i + 1);
    scratch.write(name, mix[i]);
  }
  // Mutants of every eighth corpus string, a few hundred in all.
  for (std::size_t i = 0; i < corpus.size(); i += 8) {
    const std::vector<std::string> mutants = mutantsOf(corpus[i]);
    for (std::size_t m = 0; m < mutants.size(); ++m) {
      std::snprintf(name, sizeof name, "mutants/%05zu-%zu.prj", i + 1, m);
      scratch.write(name, mutants[m]);
    }
  }
  const std::string seeds = std::string(PRJ_EXAMPLES) + "/../fuzz/seeds";
  for (const std::string& file : filesIn(seeds))
    scratch.write("seeds/" + file, readWhole(seeds + "/" + file));
  const std::string regressions = std::string(PRJ_FIXTURES) + "/fuzz-regressions";
  for (const std::string& file : filesIn(regressions))
    scratch.write("seeds/regression-" + file, readWhole(regressions + "/" + file));
  for (const std::string& file : filesIn(PRJ_EXAMPLES))
    scratch.write("examples/" + file, readWhole(std::string(PRJ_EXAMPLES) + "/" + file));
}

// The tool's output with the scratch folder's path taken out, so that it reads the same
// wherever the folder was made.
std::string withoutFolder(std::string out, const std::string& folder) {
  const std::string prefix = folder + "/";
  for (std::size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at))
    out.erase(at, prefix.size());
  return out;
}

// Set PRJ_WRITE_EXPECTED=1 to write the expected output anew (the test then fails, saying
// so, so that a run that writes never passes for one that compares).
bool writeExpected() {
  const char* write = std::getenv("PRJ_WRITE_EXPECTED");
  return write != nullptr && std::string(write) == "1";
}

void compareWithExpected(const std::string& actual, const std::string& expectedName) {
  const std::string path = std::string(PRJ_FIXTURES) + "/same-answers/" + expectedName;
  if (writeExpected()) {
    std::ofstream(path, std::ios::binary) << actual;
    FAIL() << "wrote " << path << "; run again without PRJ_WRITE_EXPECTED to compare";
  }
  const std::vector<std::string> expected = testsupport::linesOf(readWhole(path));
  const std::vector<std::string> got = testsupport::linesOf(actual);
  ASSERT_FALSE(expected.empty()) << path;
  int shown = 0;
  for (std::size_t i = 0; i < std::max(expected.size(), got.size()) && shown < 10; ++i) {
    const std::string& want = i < expected.size() ? expected[i] : std::string("(no line)");
    const std::string& have = i < got.size() ? got[i] : std::string("(no line)");
    if (want == have) continue;
    ADD_FAILURE() << expectedName << " line " << i + 1 << "\n  expected: " << want
                  << "\n  actual:   " << have;
    ++shown;
  }
  EXPECT_EQ(expected.size(), got.size()) << expectedName;
}

class SameAnswers : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new testsupport::ScratchFolder;
    writeInputs(*scratch_);
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  static testsupport::ScratchFolder* scratch_;
};

testsupport::ScratchFolder* SameAnswers::scratch_ = nullptr;

TEST_F(SameAnswers, JsonRecordsOfEveryFile) {
  const testsupport::ToolRun r = testsupport::runTool({"--json", scratch_->path()});
  ASSERT_NE(r.status, -1);
  compareWithExpected(withoutFolder(r.out, scratch_->path()), "records.jsonl");
}

TEST_F(SameAnswers, SummariesOfEveryFile) {
  const testsupport::ToolRun r = testsupport::runTool({scratch_->path()});
  ASSERT_NE(r.status, -1);
  compareWithExpected(withoutFolder(r.out + r.err, scratch_->path()), "summaries.txt");
}

}  // namespace
